// The entry program: the main window with the tool's icon, the procedures it
// registers, the wizard shown modally until "Ende" releases it; and the
// pictures the wizard names.
#include "tavolix/entry_program.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/runtime/procedures.h"
#include "tests/tavolix/wizard_fixture.h"

namespace {

TEST(EntryProgram, ShowsTheWizardModallyAndReturnsWhenEndeReleasesIt) {
    test_files::TempDir temp;
    tavolix_test::prepare_run_folder(temp.path(), temp.path("work/"));
    const std::string previous = files::current_folder();
    const rt::Settings previous_settings = rt::settings();
    ASSERT_TRUE(files::set_current_folder(temp.path("work/")));
    ui::GTestResponder responder;
    responder.answer_with(ui::neutral_answer);

    // Presses "Ende" once the wizard's modal loop runs.
    bool was_modal = false;
    std::string caption, icon;
    tavolix_test::click_once_modal("Jform1", "Jcommandbutton2", [&](ui::Form& form) {
        was_modal = true;
        caption = form.caption();
        icon = form.text(ui::Prop::Icon);
    });
    tavolix::entry_program();
    EXPECT_TRUE(was_modal);
    EXPECT_EQ(caption, "Datenbank-Reparatur");
    EXPECT_TRUE(ui::main_window().visible());
    EXPECT_EQ(ui::main_window().text(ui::Prop::Icon), "..\\bmps\\Repair.ico");
    EXPECT_EQ(icon, "..\\bmps\\Repair.ico");
    for (const auto& form : ui::main_window().forms()) EXPECT_NE(form->caption(), caption);

    for (const char* name : {"REDUCE", "ENCRYPT", "DECRYPT"}) {
        rt::Arguments args;
        const auto result = rt::procedures().call(name, args);
        ASSERT_TRUE(result) << name;
        EXPECT_TRUE(result->as_logical()) << name;
    }
    ui::main_window().set_visible(false);
    files::set_current_folder(previous);
    rt::settings() = previous_settings;
}

TEST(Pictures, EveryPictureTheWizardNamesIsA32PixelImage) {
    for (const char* name :
         {"Repair.ico", "Help book 3d.bmp", "Thumbs up.bmp", "Warning.bmp", "Thumbs down.bmp",
          "cust_check.ico", "cust_uncheck.ico", "fopend.bmp"}) {
        const QImage image(
            QString::fromStdString(std::string(TAVOLIX_SOURCE_DIR) + "/bmps/" + name));
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
}

}  // namespace
