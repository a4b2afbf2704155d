// The log files: a fresh first line, further lines appended, CR LF, UTF-8.
#include "tavolix/log_file.h"

#include <gtest/gtest.h>

#include "tests/platform/files/temp_folder.h"

namespace {

// Checks that log_begin discards an earlier run's log and that log_line appends to the new one.
class LogFileTest : public files_test::FilesTest {};

TEST_F(LogFileTest, FirstLineReplacesAnEarlierRunAndFurtherLinesFollow) {
    put(tavolix::kBlankingLog, "altes Protokoll\r\n");
    const std::string log = temp.path(tavolix::kBlankingLog);
    ASSERT_TRUE(tavolix::log_begin(log, "Repariere Datensätze in C:\\daten\\kunden.dbf"));
    ASSERT_TRUE(tavolix::log_line(log, "12"));
    ASSERT_TRUE(tavolix::log_line(log, "Überprüfung"));
    // The literal is broken before "b" and "f" because both are hex digits and would be read as
    // part of the escape before them.
    EXPECT_EQ(get(tavolix::kBlankingLog),
              "Repariere Datens\xC3\xA4tze in C:\\daten\\kunden.dbf\r\n12\r\n\xC3\x9C"
              "berpr\xC3\xBC"
              "fung\r\n");
}

}  // namespace
