// GetCallStack from nested frames; Set_Gradient: when it draws, the
// picture file it writes and the colours at its ends; BROWSE_in_desk's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>

#include "platform/runtime/call_stack.h"
#include "platform/table/table.h"
#include "platform/ui/form.h"
#include "platform/ui/shapes.h"
#include "proclib/call_chain.h"
#include "proclib/desk_browse.h"
#include "proclib/gradient.h"
#include "proclib/host_objects.h"
#include "tests/platform/ui/dialog_support.h"
#include "tests/proclib/box_recorder.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// Each open scope gives a tab, its name, a blank, the source file that constructed it and a
// carriage return, in the order of entry.
TEST(GetCallStack, OneLinePerLevelOutermostFirstWithTheFile) {
    std::string chain;
    {
        rt::ProgramScope program("MAIN");
        rt::MethodScope outer(nullptr, "frmEdit.cmdSave.Click");
        rt::MethodScope inner(nullptr, "frmEdit.txtName.Valid");
        // Read inside the block, because the scopes take their levels off again when they are
        // destroyed at its end; the call after the block then finds an empty chain.
        chain = proclib::GetCallStack();
    }
    const std::string file = std::source_location::current().file_name();
    EXPECT_EQ(chain, "\tMAIN " + file + "\r\tfrmEdit.cmdSave.Click " + file +
                         "\r\tfrmEdit.txtName.Valid " + file + "\r");
    EXPECT_EQ(proclib::GetCallStack(), "");
}

// The temporary directory is declared before the form, so it is destroyed after it. The image
// pointer owns nothing, and the fatal check in SetUp keeps a test body from running with a null
// one.
class SetGradient : public ::testing::Test {
protected:
    void SetUp() override {
        auto config = std::make_shared<proclib::HostObject>("oconfig");
        config->add_property("ctempdirloc", Value(dir.path()));
        proclib::host::install(proclib::host::kConfig, config);
        image = form->add_object<ui::Image>("imgBack");
        ASSERT_NE(image, nullptr);
        image->set_height(30);
    }
    void TearDown() override { proclib::host::install(proclib::host::kConfig, nullptr); }

    // The last three numbers of each group of four are red, green and blue: 255, 0, 0 for the top
    // row and 0, 0, 255 for the bottom one, as the pixel checks confirm.
    void draw(bool init = false) {
        proclib::Set_Gradient(*image, Value(255), Value(255), Value(0), Value(0), Value(255),
                              Value(0), Value(0), Value(255), Value(init));
    }
    std::string picture() const { return image->text(ui::Prop::Picture); }

    test_files::TempDir dir;
    std::shared_ptr<ui::Form> form = ui::create_form<ui::Form>();
    ui::Image* image = nullptr;
};

TEST_F(SetGradient, DrawsOncePerHeightAndAgainAfterAChange) {
    draw();
    const std::string file = picture();
    const std::filesystem::path path(file);
    EXPECT_EQ(path.parent_path(), std::filesystem::path(dir.path()).parent_path());
    EXPECT_TRUE(path.filename().string().starts_with("g_d_i_"));
    EXPECT_EQ(path.extension(), ".bmp");
    // The height last drawn is kept on the image itself. The next call compares against it, which
    // is how a repeated call with the same height does nothing.
    EXPECT_EQ(image->get_property("_gradientheight").as_integer(), 30);

    QImage drawn(QString::fromStdString(file), "BMP");
    ASSERT_EQ(drawn.width(), 1);
    // The picture is 20 rows taller than the image: 30 gives 50 here, and 40 gives 60 below. The
    // check is fatal because row 49 is read next.
    ASSERT_EQ(drawn.height(), 50);
    EXPECT_GT(qRed(drawn.pixel(0, 0)), 240);
    EXPECT_LT(qBlue(drawn.pixel(0, 0)), 15);
    EXPECT_LT(qRed(drawn.pixel(0, 49)), 15);
    EXPECT_GT(qBlue(drawn.pixel(0, 49)), 240);

    // the same height draws nothing: a removed file stays away
    std::filesystem::remove(file);
    draw();
    EXPECT_FALSE(std::filesystem::exists(file));

    image->set_height(40);
    draw();
    EXPECT_EQ(picture(), file);
    EXPECT_EQ(QImage(QString::fromStdString(file), "BMP").height(), 60);
    EXPECT_EQ(image->get_property("_gradientheight").as_integer(), 40);

    // The height 30 was drawn before, but only the latest height, 40, is remembered, so going back
    // to it draws again into the same file.
    image->set_height(30);
    draw();
    EXPECT_EQ(QImage(QString::fromStdString(file), "BMP").height(), 50);
    EXPECT_EQ(form->lock_depth(), 0);
}

TEST_F(SetGradient, InitDrawsIntoANewFile) {
    draw();
    const std::string first = picture();
    // The height has not changed, so without the init flag this call would draw nothing and keep
    // the first file name.
    draw(true);
    EXPECT_NE(picture(), first);
    EXPECT_TRUE(std::filesystem::exists(picture()));
}

// The error comes before the image is touched, so its picture stays empty. The fatal check
// protects the access to e that follows.
TEST_F(SetGradient, WithoutTheConfigurationANewFileRaises) {
    proclib::host::install(proclib::host::kConfig, nullptr);
    const auto e = rt::error_of([&] { draw(); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_EQ(e->number, rt::kErrVariableNotFound);
    EXPECT_EQ(picture(), "");
}

TEST(BrowseInDesk, WithoutAnAliasWaitsOnAlias_fehlt) {
    proclib_test::BoxRecorder rec;
    auto session = table::Session::create_private();
    session->make_current();
    proclib::BROWSE_in_desk();
    proclib::BROWSE_in_desk(Value(""));
    table::Session::default_session().make_current();
    EXPECT_EQ(rec.waits, (std::vector<std::string>{"Alias fehlt", "Alias fehlt"}));
}

TEST(BrowseInDesk, ATopLevelWindowTitledBROWSEUntilTheUserClosesIt) {
    ui_test::ShowWindows show;
    test_files::TempDir dir;
    table::Session s;
    s.make_current();
    const int area = s.create(dir.path("people.dbf"), "PEOPLE", {{"NAME", 'C', 8}}, 0);
    ASSERT_GT(area, 0);
    ASSERT_TRUE(s.table(area)->append_blank());
    // Moves off the table's work area, so the later check on current_area shows that
    // BROWSE_in_desk selected PEOPLE itself.
    s.select(0);
    struct Seen {
        bool found = false, top_level = false;
        std::string title, font;
        int points = 0, width = 0, height = 0;
    } seen;
    // BROWSE_in_desk blocks until its window is closed, so the reading is queued beforehand and
    // runs in the event loop of that call. It copies the values into seen while the window is
    // still open, then closes it, which lets the call return.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "browse_in_desk" || !w->isVisible()) continue;
            seen = {true,
                    w->isWindow(),
                    w->windowTitle().toStdString(),
                    w->font().family().toStdString(),
                    w->font().pointSize(),
                    w->width(),
                    w->height()};
            w->close();
        }
    });
    QTimer guard;  // a window that was never read would keep the call waiting
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the browse window was not read";
        // The name is matched by its beginning only, so a window with a slightly different name is
        // closed too and the test ends with a failure instead of hanging.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("browse")) w->close();
    });
    guard.start(20000);
    proclib::BROWSE_in_desk(Value("PEOPLE"));
    table::Session::default_session().make_current();
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.top_level);
    EXPECT_EQ(seen.title, "BROWSE");
    EXPECT_EQ(seen.font, "Arial");
    EXPECT_EQ(seen.points, 10);
    const QFontMetrics metrics(QFont("Arial", 10));
    // The size is 50 average characters by 50 lines of the window's own font, so it is computed
    // from the metrics of the installed Arial and not written as pixels.
    EXPECT_EQ(seen.width, metrics.averageCharWidth() * 50);
    EXPECT_EQ(seen.height, metrics.height() * 50);
    EXPECT_EQ(s.current_area(), area);
    // A closed widget may still be listed until it is deleted, so the check asks for visibility
    // and not for absence.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "browse_in_desk" && w->isVisible());
}

}  // namespace
