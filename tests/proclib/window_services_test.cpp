// A form's screen resolution, the clipboard, and a window printed on a
// printer that writes a PDF file.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <filesystem>

#include "platform/os/bindings.h"
#include "platform/os/printers.h"
#include "platform/runtime/settings.h"
#include "platform/ui/form.h"
#include "platform/ui/main_window.h"
#include "proclib/system_services.h"
#include "tests/platform/os/os_test_support.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// BindingsTest is set up first and torn down last, so the form and the printer live entirely
// within it. saved_printer_ is filled at construction, before SetUp replaces the setting.
class WindowServicesTest : public os_test::BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        form = ui::create_form<ui::Form>();
        ASSERT_TRUE(form);
        form->set(ui::Prop::Caption, Value("  Rechnung 4711  "));
        os::add_file_printer("PDF-Datei", temp.path("druck.pdf"));
        rt::settings().printer = "PDF-Datei";
    }
    void TearDown() override {
        // Cleared before the form is released, so that the main window is not left with a pointer
        // to a released form.
        ui::main_window().set_active_form(nullptr);
        form->release();
        os::remove_file_printer("PDF-Datei");
        rt::settings().printer = saved_printer_;
        BindingsTest::TearDown();
    }
    // Gives an empty text when the file does not exist, so comparing with "" means that nothing
    // was printed.
    std::string printed() const {
        const std::string path = temp.path("druck.pdf");
        return std::filesystem::exists(path) ? test_files::read_bytes(path) : std::string();
    }
    std::shared_ptr<ui::Form> form;
    test_files::TempDir temp;

private:
    std::string saved_printer_ = rt::settings().printer;
};

TEST_F(WindowServicesTest, ResolutionOfTheFormsScreen) {
    const int dpi = int(form->widget()->screen()->logicalDotsPerInchY());
    EXPECT_EQ(proclib::jgetscrDPI(form.get()), dpi);
    // Without a form the primary screen is used. The vertical resolution is expected, cut to a
    // whole number as in dpi above.
    EXPECT_EQ(proclib::jgetscrDPI(nullptr),
              int(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    EXPECT_TRUE(os::is_bound("GetDeviceCaps"));
    EXPECT_TRUE(os::is_bound("GetDC"));
}

TEST_F(WindowServicesTest, EmptyingTheClipboard) {
    QGuiApplication::clipboard()->setText("Kunde 4711");
    proclib::jEmptyClip();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    // It was closed again: another round works the same.
    QGuiApplication::clipboard()->setText("Kunde 4712");
    proclib::jEmptyClip();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

// A PDF can hold its title as plain bytes or as UTF-16 with a leading byte order mark. The second
// form is built by putting a zero byte before each character, "Re" becoming 00 52 00 65, which is
// right for ASCII titles only.
bool holds_title(const std::string& pdf, const std::string& title) {
    std::string utf16 = "\xFE\xFF";
    for (char c : title) utf16 += std::string{'\0', c};
    return pdf.find(title) != std::string::npos || pdf.find(utf16) != std::string::npos;
}

TEST_F(WindowServicesTest, TheActiveFormIsPrintedUnderItsCaption) {
    ui::main_window().set_active_form(form.get());
    proclib::printwindow();
    const std::string pdf = printed();
    ASSERT_TRUE(pdf.starts_with("%PDF")) << pdf.size();
    EXPECT_TRUE(holds_title(pdf, "Rechnung 4711"));
    // The one binding left names printwindow as its function, yet it is not found under that name.
    // The count is checked fatally because the entry is indexed next.
    EXPECT_FALSE(os::is_bound("printwindow"));
    ASSERT_EQ(os::bindings().size(), 1u);
    EXPECT_EQ(os::bindings()[0].function, "printwindow");
    // Prints again with the binding already in place.
    proclib::printwindow();
    EXPECT_TRUE(printed().starts_with("%PDF"));
}

TEST_F(WindowServicesTest, WithoutAnActiveFormTheMainWindowIsPrinted) {
    for (const Value& window : {Value(), Value(-1), Value(0)}) {
        // The old file has to go first, or the result of the previous round would satisfy the
        // check.
        std::filesystem::remove(temp.path("druck.pdf"));
        proclib::printwindow(window);
        const std::string pdf = printed();
        EXPECT_TRUE(pdf.starts_with("%PDF")) << window.as_text();
        EXPECT_FALSE(holds_title(pdf, "Rechnung")) << window.as_text();
    }
}

TEST_F(WindowServicesTest, AWindowByItsHandle) {
    proclib::printwindow(Value(proclib::window_handle(form.get())));
    EXPECT_TRUE(printed().starts_with("%PDF"));
    std::filesystem::remove(temp.path("druck.pdf"));
    // A number that is no window's handle prints nothing, and so does an unknown printer below.
    // The file was removed before, so an empty result cannot hide the earlier print.
    proclib::printwindow(Value(12345));
    EXPECT_EQ(printed(), "");
    rt::settings().printer = "Kein Drucker";
    proclib::printwindow(Value(0));
    EXPECT_EQ(printed(), "");
}

}  // namespace
