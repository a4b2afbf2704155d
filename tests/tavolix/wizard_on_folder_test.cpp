// The wizard over every table of a folder, each on a copy, as a person would
// use it: the table picked with the picture button, the start button, then
// Schritt 1 to 4b, every box answered with its default. When the open step
// gives -2 on both tries, "Freitextdatei löschen" and Schritt 2 once more.
// One line per table: the five statuses, the record counts before and after,
// each with its deleted records, and whether the repaired table then opens
// and reads in full. It passes when no table crashes or hangs the tool.
//
// TAVOLIX_TABLES names the folder (default: the test tables of tests/fixtures);
// TAVOLIX_WORK, when set, receives the copies and keeps them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/tavolix/folder_run.h"
#include "tests/tavolix/wizard_fixture.h"

namespace {

class wizard_on_folder : public tavolix_test::WizardTest {
protected:
    // Runs the wizard on one copy; gives the line to print.
    std::string repair_one(const std::string& name, const std::string& path) {
        const std::string before = tavolix_test::header_count(path);
        choose(path);
        press("Jcommandbutton13");
        press("Jcommandbutton15");
        press("JCOMMANDBUTTON1");
        const bool memo_deleted = warning_shown();
        if (memo_deleted) {
            press("CoDel1");
            press("JCOMMANDBUTTON1");
        }
        for (const char* step : {"Jcommandbutton3", "Jcommandbutton5", "Jcommandbutton7"})
            press(step);
        press("Jcommandbutton12");
        bool whole = false;
        const std::string after = tavolix_test::opens_and_reads(path, &whole);
        std::string line = name + ": statuses";
        for (int s : statuses()) line += " " + std::to_string(s);
        return line + (memo_deleted ? ", memo file deleted" : "") + ", records " + before + " -> " +
               after + ", opens and reads in full: " + (whole ? "yes" : "no");
    }
};

TEST_F(wizard_on_folder, EveryTableGoesThroughTheWizardOnACopy) {
    tavolix_test::FolderRun run;
    ASSERT_TRUE(run.begin());
    int count = 0;
    for (const std::string& name : run.tables()) {
        std::printf("%s\n", repair_one(name, run.copy(name)).c_str());
        std::fflush(stdout);
        ++count;
    }
    std::printf("%d tables\n", count);
}

}  // namespace
