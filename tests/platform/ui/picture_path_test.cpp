// Pictures named relative to the program are found wherever it was started.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/ui/qt_glue.h"
#include "tests/support/fixture_files.h"

namespace {

TEST(PicturePath, ARelativeNameCountsFromTheProgramsFolderNotTheCurrentOne) {
    const std::filesystem::path before = std::filesystem::current_path();
    test_files::TempDir elsewhere;
    std::filesystem::current_path(elsewhere.path());
    const QImage image(ui::picture_path("..\\bmps\\open.bmp"));
    const QString absolute = ui::picture_path("/opt/x/../y.bmp");
    std::filesystem::current_path(before);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(absolute, "/opt/y.bmp");
}

}  // namespace
