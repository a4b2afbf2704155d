// jWAIT, WAITCENTER and Im_bau through the test responder: the text, the wait,
// the place in character cells, and the service mode.
#include "proclib/wait_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/settings.h"
#include "platform/ui/main_window.h"
#include "platform/ui/metrics.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using rt::Value;
using ui::DialogKind;
using ui::DialogRequest;

// Row and column keep their defaults, so comparing with such a request also demands that the
// window was not placed. The time is in milliseconds; in the cases -1 means no time limit and 0
// waits for a key.
DialogRequest wait(std::string text, int timeout_ms) {
    return {.kind = DialogKind::Wait, .text = std::move(text), .timeout_ms = timeout_ms};
}
// The place is fractional because centring halves the sizes. "Fertig" is one line of 6 characters:
// 12.5 less (1 + 1) / 2 is row 11.5, and 40 less 3 less 5 is column 32.
DialogRequest placed(DialogRequest r, double row, double column) {
    r.row = row;
    r.column = column;
    return r;
}

struct WaitCase {
    const char* name;
    bool service;
    std::function<void()> call;
    std::vector<DialogRequest> shown;
};

// The call is a std::function and has no readable content, so only the name and the mode are
// printed.
void PrintTo(const WaitCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.service);
}

class WaitWindowTest : public ::testing::TestWithParam<WaitCase> {
protected:
    // The main window as a screen of 80 columns and 25 rows of its font.
    void SetUp() override {
        ui::MainWindow& main = ui::main_window();
        // The size is computed from the window's own font, so the expected places in cells hold
        // whichever font the machine supplies.
        const ui::FontDesc font{main.text(ui::Prop::FontName), main.number(ui::Prop::FontSize),
                                main.logical(ui::Prop::FontBold),
                                main.logical(ui::Prop::FontItalic)};
        main.set_width(80 * ui::average_char_width(font));
        main.set_height(25 * ui::text_height(font));
        main.add_property("lIsService", false);
        main.set_property("lIsService", GetParam().service);
    }
    void TearDown() override { ui::main_window().set_property("lIsService", false); }
    ui::GTestResponder responder;
};

TEST_P(WaitWindowTest, ShowsTheTextWithItsWaitAndPlace) {
    GetParam().call();
    // Compares the whole list, so an extra window fails the test as much as a missing one. An
    // empty list means nothing was shown.
    EXPECT_EQ(responder.seen(DialogKind::Wait), GetParam().shown);
}

// Seconds become milliseconds, so 0.25 gives 250, and a time given as text counts as none. Each
// bar becomes a carriage return, including one at the end. A value that is no text shows nothing,
// yet the call still answers true.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitWindowTest,
    ::testing::Values(
        WaitCase{"NoTimeOutReturnsAtOnce",
                 false,
                 [] { proclib::jWAIT("Lese Daten"); },
                 {wait("Lese Daten", -1)}},
        WaitCase{"BarsBecomeLineBreaks",
                 false,
                 [] { proclib::jWAIT("Eins|Zwei|", 2); },
                 {wait("Eins\rZwei\r", 2000)}},
        WaitCase{"ZeroWaitsForAKey", false, [] { proclib::jWAIT("Taste", 0); }, {wait("Taste", 0)}},
        WaitCase{
            "FractionsOfSeconds", false, [] { proclib::jWAIT("kurz", 0.25); }, {wait("kurz", 250)}},
        WaitCase{"ATextTimeOutIsNone", false, [] { proclib::jWAIT("x", "5"); }, {wait("x", -1)}},
        WaitCase{
            "NotATextShowsNothing", false, [] { EXPECT_TRUE(proclib::jWAIT(Value(42), 1)); }, {}},
        // 25 rows: 12.5 less half of (2 lines + 1); 80 columns: 40 less half of
        // the longest trimmed line (5) less 5.
        WaitCase{"CentredInCharacterCells",
                 false,
                 [] { proclib::WAITCENTER("  Hallo  |Welt"); },
                 {placed(wait("  Hallo  \rWelt", -1), 11, 32.5)}},
        WaitCase{"CentredByCharactersNotBytes",
                 false,
                 [] {
                     // The word has 5 characters in 7 bytes; counting bytes would give column 31.5
                     // instead of 32.5. CR LF counts as one break, so there are two lines. The
                     // literal is split before "e" because a hex escape would otherwise take that
                     // letter as another digit.
                     proclib::WAITCENTER(
                         "Gr\xC3\xB6\xC3\x9F"
                         "e\r\n  ab  ");
                 },
                 {placed(wait("Gr\xC3\xB6\xC3\x9F"
                              "e\r\n  ab  ",
                              -1),
                         11, 32.5)}},
        WaitCase{"CentredWithATimeOut",
                 false,
                 [] { proclib::jWAIT("Fertig", 3, true); },
                 {placed(wait("Fertig", 3000), 11.5, 32)}},
        WaitCase{"ServiceModeSilencesBoth",
                 true,
                 [] {
                     // The service mode suppresses these windows altogether, whereas Im_bau still
                     // shows its text and only drops the wait.
                     proclib::jWAIT("a", 1);
                     proclib::WAITCENTER("b");
                 },
                 {}},
        WaitCase{"UnderConstructionWaitsForAKey",
                 false,
                 [] { proclib::Im_bau(); },
                 {wait(" Under construction! (IM_BAU)", 0)}},
        WaitCase{"UnderConstructionNeverWaitsInServiceMode",
                 true,
                 [] { proclib::Im_bau(); },
                 {wait(" Under construction! (IM_BAU)", -1)}}),
    test_cases::by_name);

// Plain jWAIT leaves memowidth alone, while centring sets it to 8192 and does not restore it. Code
// that runs after a centred window sees the changed width.
TEST(WaitCentre, LeavesTheLineWidthAtItsWidest) {
    ui::GTestResponder responder;
    rt::settings().memowidth = 50;
    proclib::jWAIT("x", Value(), false);
    EXPECT_EQ(rt::settings().memowidth, 50);
    proclib::WAITCENTER("x");
    EXPECT_EQ(rt::settings().memowidth, 8192);
    // Put back by hand, because the setting is shared with the tests that follow.
    rt::settings().memowidth = 50;
}

}  // namespace
