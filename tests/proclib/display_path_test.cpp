// Path shortening to a number of characters, and DisplayPath_fit in labels
// and text boxes: what fits whole, the longest shortened form that fits the
// inner width, the floor of ten characters, the fonts it measures with, and
// its argument checks.
#include "proclib/display_path.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/codepage.h"
#include "platform/runtime/settings.h"
#include "platform/ui/label.h"
#include "platform/ui/main_window.h"
#include "platform/ui/text_box.h"
#include "proclib/compact_path.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using rt::Value;

// ---- Shortening -------------------------------------------------------------

struct CompactCase {
    // Becomes part of the test's name through test_cases::by_name, as in the other case tables
    // here.
    const char* name;
    const char* path;
    // Upper limit in characters, the three dots included.
    size_t most;
    const char* shortened;
};

void PrintTo(const CompactCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.path, c.most);
}

class CompactPath : public ::testing::TestWithParam<CompactCase> {};

// Checks the exact form and, separately, the limit, so that a wrong expectation in the table
// cannot hide a text that is too long.
TEST_P(CompactPath, KeepsTheNameAndLeavesOutFolders) {
    const CompactCase& c = GetParam();
    const std::string shortened = proclib::compact_path(c.path, c.most);
    EXPECT_EQ(shortened, c.shortened);
    // Counted in characters: "/Ämter/.../Grüße.txt" has exactly the 20 allowed, although its three
    // non-ASCII letters make it 23 bytes.
    EXPECT_LE(rt::char_length(shortened), c.most);
}

// As many trailing folders stay as there is room for: "C:\...\Daten\kunden.dbf" has 23 characters,
// and adding "\Firma" would make 29, over the 25 allowed. If not even the drive fits, the dots
// come first, as in "...\kunden.dbf" with 14 of 15. A name that is itself too long is cut at its
// end, nine characters plus the dots for a limit of 12.
INSTANTIATE_TEST_SUITE_P(
    Paths, CompactPath,
    ::testing::Values(CompactCase{"fits_whole", "C:\\a\\b.txt", 20, "C:\\a\\b.txt"},
                      CompactCase{"exactly_fits", "C:\\a\\b.txt", 10, "C:\\a\\b.txt"},
                      CompactCase{"drive_and_last_folder",
                                  "C:\\Programme\\Firma\\Daten\\kunden.dbf", 25,
                                  "C:\\...\\Daten\\kunden.dbf"},
                      CompactCase{"root_folder_kept", "/data/user/projekte/tabellen/kunden.dbf", 20,
                                  "/data/.../kunden.dbf"},
                      CompactCase{"both_separators", "C:/daten\\kunden.dbf", 15, "...\\kunden.dbf"},
                      CompactCase{"characters_not_bytes", "/Ämter/Übersicht/Grüße.txt", 20,
                                  "/Ämter/.../Grüße.txt"},
                      CompactCase{"name_longer_than_the_room", "C:\\a\\sehr_langer_dateiname.dbf",
                                  12, "sehr_lang..."},
                      CompactCase{"bare_name", "sehr_langer_dateiname.dbf", 10, "sehr_la..."},
                      CompactCase{"no_room_at_all", "/x/a.txt", 3, "..."}),
    test_cases::by_name);

// ---- Fitting ----------------------------------------------------------------

constexpr const char* kLongPath = "/data/anwender/daten/praxis/archiv/2019/tabellen/kunden.dbf";

// Tells DisplayPathControl::control which class to create; a text box has a margin that takes away
// from its inner width.
enum class Kind { Label, TextBox };

struct FitCase {
    const char* name;
    Kind kind;
    // Outer width of the control; the test subtracts the margin on both sides to get the room for
    // the text.
    double width;
    double margin;  // text boxes only
    bool bold;
    const char* path;
    bool whole;  // fits without shortening
};

void PrintTo(const FitCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, int(c.kind), c.width, c.margin, c.bold, c.path);
}

// Gives each test a fresh form and builds the control under test on it. The form is released in
// TearDown, so the reference from control() is good for the test body only.
class DisplayPathControl : public ::testing::Test {
protected:
    void SetUp() override { form = ui::create_form<ui::Form>(); }
    void TearDown() override { form->release(); }
    ui::Object& control(const FitCase& c) {
        // The cast gives both branches one type, because Label* and TextBox* have no common type
        // that the conditional operator would find by itself.
        ui::Object* o = c.kind == Kind::Label
                            ? static_cast<ui::Object*>(form->add_object<ui::Label>("lbl"))
                            : form->add_object<ui::TextBox>("txt");
        // Name, size and style are set explicitly, so the measured widths do not hang on the
        // default font of a control.
        o->set(ui::Prop::FontName, Value("DejaVu Sans"));
        o->set(ui::Prop::FontSize, Value(10.0));
        o->set(ui::Prop::FontBold, Value(c.bold));
        o->set_width(c.width);
        if (c.kind == Kind::TextBox) o->set(ui::Prop::Margin, Value(c.margin));
        return *o;
    }
    std::shared_ptr<ui::Form> form;
    ui::GTestResponder responder;
};

// Adds the parameter by a second base, so that the plain tests further down can share the same
// fixture without having one.
class DisplayPathFit : public DisplayPathControl, public ::testing::WithParamInterface<FitCase> {};

// Proves the result from both sides instead of comparing it with a fixed text, which would depend
// on the installed font: the shown form fits, and the next longer one does not.
TEST_P(DisplayPathFit, GivesTheLongestFormThatFits) {
    const FitCase& c = GetParam();
    ui::Object& o = control(c);
    ui::MainWindow& main = ui::main_window();
    // Remembered to show that DisplayPath_fit leaves the main window's font as it found it,
    // whatever it measures with.
    const std::string main_font = main.text(ui::Prop::FontName);
    const double main_size = main.number(ui::Prop::FontSize);

    const std::string shown = proclib::DisplayPath_fit(Value(c.path), Value(o.shared_from_this()));

    // A text box 200 wide with margin 12 leaves 200 - 2*12 = 176; labels have margin 0 and keep
    // their full width.
    const double available = c.width - 2 * c.margin;
    const ui::FontDesc font = proclib::measuring_font(o);
    const size_t length = rt::char_length(shown);
    if (c.whole) {
        EXPECT_EQ(shown, c.path);
    } else {
        EXPECT_NE(shown, c.path);
        EXPECT_NE(shown.find("..."), std::string::npos) << shown;
        EXPECT_TRUE(shown.ends_with("kunden.dbf")) << shown;
        EXPECT_GE(length, 10u);
        // At exactly ten characters the floor may have won over the width, so the text is allowed
        // to be too wide there.
        if (length > 10) {
            EXPECT_LE(ui::text_width(shown, font), available) << shown;
        }
        // The next longer shortened form does not fit.
        std::string longer = shown;
        // Raising the limit by one character often gives the same text, since whole folders come
        // and go. The limit therefore grows until the text changes, which happens at the latest
        // when the full path is allowed.
        for (size_t n = length + 1; longer == shown; ++n) longer = proclib::compact_path(c.path, n);
        // Equality is accepted on both sides, so a form that is exactly as wide as the room may
        // count as fitting or not.
        EXPECT_GE(ui::text_width(longer, font), available) << longer;
    }
    EXPECT_EQ(main.text(ui::Prop::FontName), main_font);
    EXPECT_EQ(main.number(ui::Prop::FontSize), main_size);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DisplayPathFit,
    ::testing::Values(FitCase{"short_path_whole", Kind::Label, 400, 0, false, "C:\\a\\b.txt", true},
                      FitCase{"long_path_wide_label", Kind::Label, 2000, 0, false, kLongPath, true},
                      FitCase{"narrow_label", Kind::Label, 180, 0, false, kLongPath, false},
                      FitCase{"narrow_bold_label", Kind::Label, 180, 0, true, kLongPath, false},
                      FitCase{"text_box_less_its_margins", Kind::TextBox, 200, 12, false, kLongPath,
                              false}),
    test_cases::by_name);

// With a width of 20 the floor decides: the result is the form for ten characters, however far it
// runs over the label's edge.
TEST_F(DisplayPathControl, TenCharactersAtLeast) {
    ui::Object& o = control({"tiny", Kind::Label, 20, 0, false, kLongPath, false});
    EXPECT_EQ(proclib::DisplayPath_fit(Value(kLongPath), Value(o.shared_from_this())),
              proclib::compact_path(kLongPath, 10));
}

// Two fonts are in play: the one for the first guess copies the control's whole style, while the
// one that measures takes over its name and bold but not its italic.
TEST_F(DisplayPathControl, GuessesInTheControlsStyleAndMeasuresWithoutItalic) {
    ui::Object& o = control({"italic", Kind::Label, 180, 0, true, kLongPath, false});
    o.set(ui::Prop::FontItalic, Value(true));
    // Pinned, so that a setting left on the shared main window cannot affect the outcome.
    ui::main_window().set(ui::Prop::FontItalic, Value(false));
    const ui::FontDesc guess = proclib::guess_font(o);
    EXPECT_EQ(guess.name, "DejaVu Sans");
    EXPECT_EQ(guess.size, 10.0);
    EXPECT_TRUE(guess.bold);
    EXPECT_TRUE(guess.italic);
    const ui::FontDesc measuring = proclib::measuring_font(o);
    EXPECT_EQ(measuring.name, "DejaVu Sans");
    EXPECT_TRUE(measuring.bold);
    EXPECT_FALSE(measuring.italic);
}

// ---- Wrong arguments --------------------------------------------------------

struct WrongCase {
    const char* name;
    // Functions instead of Values, because a control needs a form and no form exists yet when the
    // table is built. The test calls them once per run mode.
    std::function<Value(ui::Form&)> path, control;
    const char* message;
};

void PrintTo(const WrongCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name);
}

// The name "lbl" is relied on by the test, which removes the label by it after each pass.
Value a_label(ui::Form& f) {
    return Value(f.add_object<ui::Label>("lbl")->shared_from_this());
}

class DisplayPathArguments : public ::testing::TestWithParam<WrongCase> {
protected:
    // The run mode is global and outlives the test, so it goes back to compiled, the mode the
    // first pass uses.
    void TearDown() override { rt::run_modes().compiled = true; }
    ui::GTestResponder responder;
};

// The answer is the empty text in both modes; the difference lies in the message. The compiled
// pass comes first with no box announced to the responder.
TEST_P(DisplayPathArguments, GiveTheEmptyTextAndTellADevelopmentRun) {
    const WrongCase& c = GetParam();
    auto form = ui::create_form<ui::Form>();
    for (bool compiled : {true, false}) {
        SCOPED_TRACE(compiled);
        rt::run_modes().compiled = compiled;
        // The box has to be announced, with its answer, before the call that opens it.
        if (!compiled) responder.expect_box(c.message, 0).answer(1);
        EXPECT_EQ(proclib::DisplayPath_fit(c.path(*form), c.control(*form)), "");
        // Frees the name for the second pass, which adds a label called "lbl" again. The two cases
        // with a wrong control add none.
        form->remove_object("lbl");
    }
    form->release();
}

// Blanks alone count as an empty path. A control can fail in two ways with the same message: by
// being a text, or by being an object without a font.
INSTANTIATE_TEST_SUITE_P(
    Checks, DisplayPathArguments,
    ::testing::Values(WrongCase{"path_not_a_text", [](ui::Form&) { return Value(5); }, a_label,
                                "tcString parameter has been passed incorrectly"},
                      WrongCase{"path_empty", [](ui::Form&) { return Value("  "); }, a_label,
                                "tcString parameter has been passed incorrectly"},
                      WrongCase{"control_not_an_object",
                                [](ui::Form&) { return Value("C:\\a.txt"); },
                                [](ui::Form&) { return Value("lbl"); },
                                "toControl does not have a FontName property"},
                      WrongCase{"control_without_a_font",
                                [](ui::Form&) { return Value("C:\\a.txt"); },
                                [](ui::Form&) { return Value(std::make_shared<rt::Object>()); },
                                "toControl does not have a FontName property"}),
    test_cases::by_name);

}  // namespace
