// The framework's text box: object modes, empty and focus colouring, the
// change test and marking, selection on entry, the German edit menu, the Caps
// Lock warning and the keys, and values typed through each binding kind.
#include <gtest/gtest.h>

#include <QCursor>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/typing.h"

namespace {

// The colours are red + 256 * green + 65536 * blue. Yellow is 255 + 256 * 255 = 65535; the focus
// colour is 255, 255, 176 and the empty one 255, 185, 185.
constexpr double kWhite = 16777215;
constexpr double kYellow = 65535;
constexpr double kRed = 255;
constexpr double kFocus = 11599871;
constexpr double kEmpty = 12171775;

// A text box whose validation result is set by the test. The default of true lets the focus go, so
// tests about other matters are not held in the box.
class Box : public basedat::jtextbox {
public:
    rt::Value answer = rt::Value(true);
    rt::Value Validation() override { return answer; }
};

using typing::send_key;
using typing::type_keys;

// The last key seen by the run time: a plain lower-case letter (no Escape,
// Caps Lock off).
void caps_lock_off(ui::Object& o) {
    send_key(o, Qt::Key_X, "x");
}

// A copy of the varfields table open under its own alias while alive.
class VarfieldsCopy {
public:
    VarfieldsCopy()
        : area(table::Session::current().use({dir_.copy_fixture("varfields.dbf"), "", 0, true})) {}
    // The area is closed here, before the members are destroyed, so the table is no longer open
    // when the directory holding its file goes.
    ~VarfieldsCopy() {
        if (area > 0) table::Session::current().close(area);
    }
    table::Table* table() const { return table::Session::current().table(area); }

private:
    // This member must stay above area: members are initialised in the order of their declaration,
    // and area is opened from a file copied into this directory.
    test_files::TempDir dir_;

public:
    // The work area of the open copy. Zero or less means it was not opened; tests assert that it
    // is greater than zero before they use the table.
    const int area;
};

// The plain text box serves as the place the focus goes to when the box under test is left. SetUp
// does not show the form: tests first set up their box and then call show().
class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = ui::create_form<test_forms::PlainForm>("frmText");
        form->move(20, 20, 400, 300);
        other = form->add_object<ui::TextBox>("txtOther");
        other->move(10, 200, 100, 20);
    }
    void TearDown() override { form->release(); }
    // A white box on the form; show() runs its Init again once a test has
    // set it up, as the form's Init would for a box designed on it.
    template <class T = Box>
    T* box(const std::string& name = "txtBox") {
        auto* b = form->add_object<T>(name);
        b->move(10, 10, 150, 20);
        b->set(ui::Prop::BackColor, rt::Value(kWhite));
        // Init takes the current back colour as the resting one, so it has to run after the white
        // has been set.
        b->init();
        return b;
    }
    void show() {
        // Running Init before the form appears lets it see the value, mode and colours the test
        // has set. The cast passes over the plain text box, which has no such Init.
        for (ui::Object* o : form->controls())
            if (auto* b = dynamic_cast<basedat::jtextbox*>(o)) b->init();
        form->show(0);
        // Parks the pointer inside the form at 390, 290, away from the boxes placed at the top
        // left and at 10, 200.
        QCursor::setPos(form->widget()->mapToGlobal(QPoint(390, 290)));
    }
    // The colour now on the box, while nback() reads the colour the framework has noted in
    // nbackcolor. The two are checked separately.
    double back(const ui::Object& o) const { return o.number(ui::Prop::BackColor); }
    double nback(const ui::Object& o) const { return o.get_property("nbackcolor").as_number(); }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
    ui::TextBox* other = nullptr;
};

// The mode given to cobjmode and the look expected after Init. The test begins with a back colour
// of 255, a fore colour of 8 and the hourglass, so those numbers in a case mean that the mode left
// the column alone.
struct ModeCase {
    const char* name;
    const char* cobjmode;
    double back, fore;
    int pointer;
    bool tab_stop, read_only, visible;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.cobjmode, c.back, c.fore, c.pointer, c.tab_stop,
                             c.read_only, c.visible);
}

class ObjectMode : public TextBoxTest, public ::testing::WithParamInterface<ModeCase> {};

// Designed: red on white... back colour red, fore colour 8, hourglass.
TEST_P(ObjectMode, SetsItsColumnsAtInit) {
    const ModeCase& c = GetParam();
    Box* b = box();
    b->set_property("cobjmode", rt::Value(c.cobjmode));
    // These three differ from what the visible modes set, so a column that a mode fails to write
    // would show up.
    b->set(ui::Prop::BackColor, rt::Value(kRed));
    b->set(ui::Prop::ForeColor, rt::Value(8.0));
    b->set(ui::Prop::MousePointer, rt::Value(ui::kPointerHourglass));
    show();
    EXPECT_EQ(back(*b), c.back);
    EXPECT_EQ(b->number(ui::Prop::ForeColor), c.fore);
    EXPECT_EQ(int(b->number(ui::Prop::MousePointer)), c.pointer);
    EXPECT_EQ(b->tab_stop(), c.tab_stop);
    EXPECT_EQ(b->logical(ui::Prop::ReadOnly), c.read_only);
    EXPECT_EQ(b->visible(), c.visible);
    // The mode's colour is the resting one.
    EXPECT_EQ(b->get_property("norigcolor").as_number(), c.back);
    EXPECT_EQ(nback(*b), c.back);
    EXPECT_TRUE(b->get_property("linitdone").as_logical());
}

// The first letter decides, so Muss acts like M, but a small m is no mode. An empty or unknown
// mode keeps the designed colours and still turns pointer 11 into 0. Hidden keeps colours and
// pointer and drops the tab stop and the visibility. The system mode gives up the tab stop without
// becoming read-only.
INSTANTIATE_TEST_SUITE_P(
    Modes, ObjectMode,
    ::testing::Values(ModeCase{"optional", "O", kWhite, 0, 0, true, false, true},
                      ModeCase{"mandatory", "M", kYellow, 0, 0, true, false, true},
                      ModeCase{"mandatory_begins_the_text", "Muss", kYellow, 0, 0, true, false,
                               true},
                      ModeCase{"system", "S", 8421504, kWhite, 1, false, false, true},
                      ModeCase{"read_only", "R", 12632256, 0, 1, false, true, true},
                      ModeCase{"hidden", "H", kRed, 8, 11, false, true, false},
                      ModeCase{"empty_resets_the_pointer", "", kRed, 8, 0, true, false, true},
                      ModeCase{"lower_case_is_no_mode", "m", kRed, 8, 0, true, false, true}),
    test_cases::by_name);

TEST_F(TextBoxTest, InitKeepsTheValueAndEveryEntryRenewsIt) {
    Box* b = box();
    b->set_value(rt::Value("start"));
    show();
    EXPECT_EQ(b->get_property("xoldvalue").as_text(), "start");
    // The value is replaced after Init and before the entry. Taking the focus stores the
    // replacement as the old value, so a change is measured from the value at entry and not from
    // the one at Init.
    b->set_value(rt::Value("zwischen"));
    ASSERT_TRUE(b->set_focus());
    EXPECT_EQ(b->get_property("xoldvalue").as_text(), "zwischen");
}

struct ChangeCase {
    const char* name;
    rt::Value old_value, value;
    bool changed;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.old_value, c.value, c.changed);
}

class IsChanged : public TextBoxTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(IsChanged, ComparesTextsWithoutTrailingBlanks) {
    const ChangeCase& c = GetParam();
    Box* b = box();
    show();
    // The old value has to be written after show(), whose Init would replace it with the box's
    // value.
    b->set_property("xoldvalue", c.old_value);
    b->set_value(c.value);
    EXPECT_EQ(b->ischanged(), c.changed);
}

// Trailing blanks are ignored on both sides: "abc" equals "abc   " and "abc  " equals "abc". A
// leading blank, another case or a further letter is a change. Numbers and dates are compared by
// value.
INSTANTIATE_TEST_SUITE_P(
    Values, IsChanged,
    ::testing::Values(ChangeCase{"trailing_blanks", rt::Value("abc"), rt::Value("abc   "), false},
                      ChangeCase{"blanks_on_the_old_side", rt::Value("abc  "), rt::Value("abc"),
                                 false},
                      ChangeCase{"leading_blank", rt::Value("abc"), rt::Value(" abc"), true},
                      ChangeCase{"case", rt::Value("abc"), rt::Value("ABC"), true},
                      ChangeCase{"longer", rt::Value("abc"), rt::Value("abcd"), true},
                      ChangeCase{"same_number", rt::Value(1.5), rt::Value(1.5), false},
                      ChangeCase{"other_number", rt::Value(1.5), rt::Value(2.5), true},
                      ChangeCase{"same_date", rt::Value(*rt::Date::from_ymd(2024, 1, 15)),
                                 rt::Value(*rt::Date::from_ymd(2024, 1, 15)), false}),
    test_cases::by_name);

// The inputs are the result of Validation, lmarkchange and whether something is typed. The
// expectations are whether the focus leaves the box and whether lischanged ends up set on the
// form.
struct ValidationCase {
    const char* name;
    rt::Value answer;
    bool mark_change, change;
    bool leaves, marked;
};

void PrintTo(const ValidationCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.answer, c.mark_change, c.change, c.leaves, c.marked);
}

class Validation : public TextBoxTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(Validation, DecidesTheFocusAndMarksTheChange) {
    const ValidationCase& c = GetParam();
    Box* b = box();
    // This is the value the box holds at entry, so typing "neu" is a change against it.
    b->set_value(rt::Value("alt"));
    b->set_property("lmarkchange", rt::Value(c.mark_change));
    b->answer = c.answer;
    show();
    ASSERT_TRUE(b->set_focus());
    if (c.change) type_keys(*b, "neu");
    // The result is not asserted, because two of the cases refuse to let the focus go. The active
    // control tells which way it went.
    other->set_focus();
    EXPECT_EQ(form->active_control() == b, !c.leaves);
    EXPECT_EQ(form->get_property("lischanged").as_logical(), c.marked);
}

// True and the number 2 release the focus, false and 0 keep it. A mark needs all three: a passed
// validation, lmarkchange and a real change. A refused value is therefore not marked even though
// the text was altered.
INSTANTIATE_TEST_SUITE_P(
    Results, Validation,
    ::testing::Values(
        ValidationCase{"true_marks_a_change", rt::Value(true), true, true, true, true},
        ValidationCase{"number_marks_a_change", rt::Value(2), true, true, true, true},
        ValidationCase{"no_change_no_mark", rt::Value(true), true, false, true, false},
        ValidationCase{"without_lmarkchange", rt::Value(true), false, true, true, false},
        ValidationCase{"zero_keeps_the_focus", rt::Value(0), true, true, false, false},
        ValidationCase{"false_keeps_the_focus", rt::Value(false), true, true, false, false}),
    test_cases::by_name);

// Besides the value, a case gives the characters to disregard, the reading that means unknown, the
// reading that means missing, and whether numbers are exempt from the marking.
struct EmptyCase {
    const char* name;
    rt::Value value;
    const char* exclude;
    const char* unknown;
    const char* missing;
    bool only_blank;
    bool empty;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.value, c.exclude, c.unknown, c.missing, c.only_blank,
                             c.empty);
}

class EmptyMarking : public TextBoxTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyMarking, PaintsAnEmptyValue) {
    const EmptyCase& c = GetParam();
    Box* b = box();
    // The settings and the value come before show(), so that its Init judges them; nothing
    // repaints the box by hand afterwards.
    b->set_property("lmarkempty", rt::Value(true));
    b->set_property("cexclchar", rt::Value(c.exclude));
    b->set_property("cunbekannt", rt::Value(c.unknown));
    b->set_property("cfehlwert", rt::Value(c.missing));
    b->set_property("lmarkonlyblank", rt::Value(c.only_blank));
    b->set_value(c.value);
    show();
    const double expected = c.empty ? kEmpty : kWhite;
    EXPECT_EQ(back(*b), expected);
    EXPECT_EQ(nback(*b), expected);
}

// With ":0" excluded, "00:00:00" has nothing left and is empty, while "00:01:00" keeps its 1 and
// is filled. An unknown reading counts as filled even where it would be excluded or is zero: "?"
// and 0 with "0". A missing reading counts as empty even for a non-zero number, 9 with "9", and a
// text need just begin with it: "-x" with "-".
INSTANTIATE_TEST_SUITE_P(
    Values, EmptyMarking,
    ::testing::Values(
        EmptyCase{"blank_text", rt::Value("   "), "", "", "", false, true},
        EmptyCase{"text", rt::Value("a"), "", "", "", false, false},
        EmptyCase{"mask_zeros_excluded", rt::Value("00:00:00"), ":0", "", "", false, true},
        EmptyCase{"mask_with_a_minute", rt::Value("00:01:00"), ":0", "", "", false, false},
        EmptyCase{"unknown_is_filled", rt::Value("?"), "?", "?", "", false, false},
        EmptyCase{"missing_is_empty", rt::Value("-"), "", "", "-", false, true},
        EmptyCase{"missing_begins_the_value", rt::Value("-x"), "", "", "-", false, true},
        EmptyCase{"zero", rt::Value(0.0), "", "", "", false, true},
        EmptyCase{"zero_only_blank_marked", rt::Value(0.0), "", "", "", true, false},
        EmptyCase{"number_missing_reading", rt::Value(9.0), "", "", "9", false, true},
        EmptyCase{"number_unknown_reading", rt::Value(0.0), "", "0", "", false, false},
        EmptyCase{"empty_date", rt::Value(rt::Date()), "", "", "", false, true},
        EmptyCase{"date", rt::Value(*rt::Date::from_ymd(2024, 1, 15)), "", "", "", false, false}),
    test_cases::by_name);

TEST_F(TextBoxTest, WithoutMarkingTheRestingColourIsTheOriginal) {
    Box* b = box();
    b->set(ui::Prop::BackColor, rt::Value(kRed));
    show();
    EXPECT_EQ(b->get_property("norigcolor").as_number(), kRed);
    // This yellow is set after Init and so is not taken up as the original colour. setbackcolor()
    // goes back to the red that Init found.
    b->set(ui::Prop::BackColor, rt::Value(kYellow));
    b->setbackcolor();
    EXPECT_EQ(back(*b), kRed);
}

// The box goes from white at rest to the focus colour at entry, and to the empty colour as soon as
// the last character is deleted. The second half repeats the entry with lmarkfocus off, where the
// resting colour stays until a key changes the value.
TEST_F(TextBoxTest, FocusColourGoesWithTheFirstKeyAndTheRestingColourReturns) {
    Box* b = box();
    b->set_property("lmarkempty", rt::Value(true));
    b->set_value(rt::Value("x"));
    show();
    EXPECT_EQ(back(*b), kWhite);
    ASSERT_TRUE(b->set_focus());
    EXPECT_EQ(back(*b), kFocus);
    // End puts the caret behind the x, which gives Backspace a character to delete.
    send_key(*b, Qt::Key_End, "");
    send_key(*b, Qt::Key_Backspace, "");
    EXPECT_EQ(b->value().as_text(), "");
    EXPECT_EQ(back(*b), kEmpty);  // the empty colour at once
    other->set_focus();
    EXPECT_EQ(back(*b), kEmpty);
    // Without the focus colour, entry leaves the box in the empty colour; typing "y" fills it and
    // brings white back while the focus is still there.
    b->set_property("lmarkfocus", rt::Value(false));
    ASSERT_TRUE(b->set_focus());
    EXPECT_EQ(back(*b), kEmpty);
    type_keys(*b, "y");
    EXPECT_EQ(back(*b), kWhite);
    other->set_focus();
    EXPECT_EQ(back(*b), kWhite);
}

TEST_F(TextBoxTest, VisibleAndReadOnlyAssignmentsRepaint) {
    Box* b = box();
    show();
    // The red serves as a probe: if it is still there after an assignment, the box was not
    // repainted; if white has returned, it was. Hiding leaves it, showing again and setting
    // read-only remove it.
    b->set(ui::Prop::BackColor, rt::Value(kRed));
    b->set_visible(true);  // no change: no repaint
    EXPECT_EQ(back(*b), kRed);
    b->set_visible(false);
    EXPECT_EQ(back(*b), kRed);
    b->set_visible(true);
    EXPECT_EQ(back(*b), kWhite);
    b->set(ui::Prop::BackColor, rt::Value(kRed));
    b->set(ui::Prop::ReadOnly, rt::Value(true));
    EXPECT_TRUE(b->logical(ui::Prop::ReadOnly));
    EXPECT_EQ(back(*b), kWhite);
    // In a grid the box leaves its colours alone: the same assignments that brought back white
    // above now keep the red.
    b->set_property("lcontainedingrid", rt::Value(true));
    b->set(ui::Prop::BackColor, rt::Value(kRed));
    b->set(ui::Prop::ReadOnly, rt::Value(false));
    b->set_visible(false);
    b->set_visible(true);
    EXPECT_EQ(back(*b), kRed);
}

// A subclass couples the font size and the height in their assign hooks; the
// box's own hooks only store.
class CoupledBox : public Box {
public:
    // Notes the hooks in the order in which they run.
    std::vector<std::string> hooks;
    void fontsize_assign(const rt::Value& v) override {
        hooks.push_back("fontsize");
        // The base hook does the storing. An override that left this call out would lose the
        // assigned size.
        jtextbox::fontsize_assign(v);
    }
    void height_assign(const rt::Value& v) override {
        hooks.push_back("height");
        jtextbox::height_assign(v);
    }
};

TEST_F(TextBoxTest, FontSizeAndHeightAssignmentsRunTheirHooks) {
    auto* b = box<CoupledBox>();
    // box() has already placed and sized the control, so anything noted during that is dropped
    // before the two assignments under test.
    b->hooks.clear();
    b->set(ui::Prop::FontSize, rt::Value(12));
    b->set_height(30);
    EXPECT_EQ(b->hooks, (std::vector<std::string>{"fontsize", "height"}));
    EXPECT_EQ(b->number(ui::Prop::FontSize), 12);
    EXPECT_EQ(b->height(), 30);
    // A box without overrides takes the same assignments, which shows that the storing does not
    // depend on the subclass.
    Box* plain = box("txtPlain");
    plain->set(ui::Prop::FontSize, rt::Value(14));
    plain->set_height(40);
    EXPECT_EQ(plain->number(ui::Prop::FontSize), 14);
    EXPECT_EQ(plain->height(), 40);
}

TEST_F(TextBoxTest, RefreshAppliesTheModeAgain) {
    Box* b = box();
    show();
    b->set_property("cobjmode", rt::Value("R"));
    // Refreshing the form reaches the box and applies the mode set since Init. Read-only and
    // pointer follow it, but the back colour does not turn to the 12632256 that the same mode
    // gives at Init.
    form->refresh();
    EXPECT_TRUE(b->logical(ui::Prop::ReadOnly));
    EXPECT_EQ(int(b->number(ui::Prop::MousePointer)), ui::kPointerArrow);
    EXPECT_EQ(back(*b), kWhite);  // the resting colour follows the mode's
}

// The settings that decide the selection at entry, and the number of characters expected to be
// selected. Alignment 0 is left, 1 right and 2 centred.
struct SelectionCase {
    const char* name;
    rt::Value value;
    int alignment;
    bool select_on_entry, mark_all;
    const char* format;
    int length;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.value, c.alignment, c.select_on_entry, c.mark_all,
                             c.format, c.length);
}

class EntrySelection : public TextBoxTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(EntrySelection, SelectsFromTheStart) {
    const SelectionCase& c = GetParam();
    Box* b = box();
    b->set_value(c.value);
    b->set(ui::Prop::Alignment, rt::Value(c.alignment));
    b->set_property("SelectOnEntry", rt::Value(c.select_on_entry));
    b->set_property("lmarkall", rt::Value(c.mark_all));
    b->set(ui::Prop::Format, rt::Value(c.format));
    show();
    // The selection is made on entry, so the value and all settings must be in place before the
    // focus comes.
    ASSERT_TRUE(b->set_focus());
    EXPECT_EQ(b->number(ui::Prop::SelStart), 0);
    EXPECT_EQ(b->number(ui::Prop::SelLength), c.length);
}

// "abc   " has six characters, three without its trailing blanks. A left-aligned text is selected
// without them, a right-aligned or centred one in full, and the number 1234.5 in all its six
// characters. lmarkall, or a format of "k", selects even with SelectOnEntry off.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EntrySelection,
    ::testing::Values(
        SelectionCase{"left_without_blanks", rt::Value("abc   "), 0, true, false, "", 3},
        SelectionCase{"right_whole_text", rt::Value("abc   "), 1, true, false, "", 6},
        SelectionCase{"centred_whole_text", rt::Value("abc   "), 2, true, false, "", 6},
        SelectionCase{"number_whole_text", rt::Value(1234.5), 0, true, false, "", 6},
        SelectionCase{"off_selects_nothing", rt::Value("abc   "), 0, false, false, "", 0},
        SelectionCase{"mark_all", rt::Value("abc   "), 0, false, true, "", 3},
        SelectionCase{"format_k", rt::Value("abc   "), 1, false, false, "k", 6}),
    test_cases::by_name);

TEST_F(TextBoxTest, TheGermanEditMenuActsOnTheBox) {
    Box* b = box();
    b->set_value(rt::Value("Hallo"));
    show();
    ASSERT_TRUE(b->set_focus());
    const std::vector<std::string> bars{"\\<Ausschneiden", "\\<Kopieren", "\\<Einfügen",
                                        "\\<Löschen",      "\\-",         "\\<Markieren"};
    const struct {
        // The bar to choose, counted from 1 with the separator as 5, and the text and selection
        // length expected after it.
        int bar;
        const char* value;
        int selected;
    } steps[] = {{6, "Hallo", 5}, {2, "Hallo", 5}, {4, "", 0},
                 {3, "Hallo", 0}, {6, "Hallo", 5}, {1, "", 0}};
    // The steps build on one another, so their order matters. Select All and Copy put Hallo on the
    // clipboard, Delete empties the box, and Paste brings the text back with nothing selected. It
    // is then selected once more, so that Cut has something to take.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.bar);
        // The expected menu and its answer are queued first, because the right click asks for
        // them.
        responder.expect_popup("shortcut", bars).answer(s.bar);
        b->right_click();
        EXPECT_EQ(b->value().as_text(), s.value);
        EXPECT_EQ(b->number(ui::Prop::SelLength), s.selected);
    }
    responder.verify();
}

TEST_F(TextBoxTest, TheHookAddsItsBarsAfterTheBoxsOwn) {
    Box* b = box();
    Box* hook = box("txtHook");
    // weak_from_this().lock() yields a shared pointer to the hook object, and the property is set
    // from that rather than from the raw pointer.
    b->set_property("ohook", rt::Value(hook->weak_from_this().lock()));
    show();
    const std::vector<std::string> own{"\\<Ausschneiden", "\\<Kopieren", "\\<Einfügen",
                                       "\\<Löschen",      "\\-",         "\\<Markieren"};
    std::vector<std::string> bars = own;
    // The hook is a text box of the same kind and contributes the same six bars, so twelve are
    // expected, the box's own first.
    bars.insert(bars.end(), own.begin(), own.end());
    // The answer 0 chooses no bar; just the make-up of the menu is tested.
    responder.expect_popup("shortcut", bars).answer(0);
    b->right_click();
    responder.verify();
}

// The control source under test and whether typing a capital into a box bound to it brings the
// Caps Lock warning.
struct CapsCase {
    const char* name;
    const char* source;
    bool warns;
};

void PrintTo(const CapsCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.source, c.warns);
}

class CapsLockWarning : public TextBoxTest, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(CapsLockWarning, ComesOnEveryKeyAndTheKeyIsEntered) {
    const CapsCase& c = GetParam();
    VarfieldsCopy varfields;
    ASSERT_GT(varfields.area, 0);
    // One form property for each kind of value, to be reached through the thisform sources. They
    // must exist before the box is bound to one of them.
    form->add_property("ddatum", rt::Value(*rt::Date::from_ymd(2024, 1, 15)));
    form->add_property("nzahl", rt::Value(1.0));
    form->add_property("ybetrag", rt::Value(rt::Currency{10000}));
    form->add_property("cname", rt::Value("x"));
    Box* b = box();
    b->set(ui::Prop::ControlSource, rt::Value(c.source));
    show();
    form->refresh();
    ASSERT_TRUE(b->set_focus());
    const std::string warning =
        "Sie haben  die Großschreibung eingeschaltet!\rZifferneingabe so nicht möglich!";
    if (c.warns) {
        // Two boxes are expected for three keys: End brings none, the A and the 1 bring one each.
        // The 1 has no case of its own, so its warning rests on the Caps Lock state remembered
        // from the A.
        responder.expect_box(warning, 16 + 4096, "Eingabe", 10000).answer(1);
        responder.expect_box(warning, 16 + 4096, "Eingabe", 10000).answer(1);
    }
    send_key(*b, Qt::Key_End, "");
    send_key(*b, Qt::Key_A, "A");  // Caps Lock shows: a capital without Shift
    send_key(*b, Qt::Key_1, "1");
    responder.verify();
    // The warning does not swallow the key: both characters stand at the end of the text, where
    // End had put the caret.
    EXPECT_EQ(b->shown_text().substr(b->shown_text().size() - 2), "A1");
    // The remembered state outlives this box, so a small letter clears it before the next test.
    caps_lock_off(*b);
}

// What counts is the kind of the source. Date, datetime, integer and numeric fields warn, as do
// date and number properties. Double fields, currency, text and a box without a source do not.
INSTANTIATE_TEST_SUITE_P(Sources, CapsLockWarning,
                         ::testing::Values(CapsCase{"date_field", "varfields.due", true},
                                           CapsCase{"datetime_field", "varfields.changed", true},
                                           CapsCase{"integer_field", "varfields.itemno", true},
                                           CapsCase{"numeric_field", "varfields.weight", true},
                                           CapsCase{"double_field", "varfields.price", false},
                                           CapsCase{"text_field", "varfields.remark", false},
                                           CapsCase{"date_property", "thisform.ddatum", true},
                                           CapsCase{"number_property", "thisform.nzahl", true},
                                           CapsCase{"currency_property", "thisform.ybetrag", false},
                                           CapsCase{"text_property", "thisform.cname", false},
                                           CapsCase{"no_source", "", false}),
                         test_cases::by_name);

// The text expected after End and Backspace, and how many times AnyChange may run for it.
struct BackspaceCase {
    const char* name;
    rt::Value value;
    const char* shown_after;
    int changes;
};

void PrintTo(const BackspaceCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.value, c.shown_after, c.changes);
}

class Backspace : public TextBoxTest, public ::testing::WithParamInterface<BackspaceCase> {};

// Counts the calls of AnyChange and passes them on, so the box behaves as it would without the
// counting.
class CountingBox : public basedat::jtextbox {
public:
    int changes = 0;
    void AnyChange() override {
        ++changes;
        jtextbox::AnyChange();
    }
};

TEST_P(Backspace, IsSwallowedOnAnEmptyValue) {
    const BackspaceCase& c = GetParam();
    auto* b = box<CountingBox>("txtCount");
    b->set_value(c.value);
    show();
    ASSERT_TRUE(b->set_focus());
    // Setting the value, Init and the entry may have called AnyChange already, so the count starts
    // here, just before the keys.
    b->changes = 0;
    send_key(*b, Qt::Key_End, "");
    send_key(*b, Qt::Key_Backspace, "");
    EXPECT_EQ(b->shown_text(), c.shown_after);
    EXPECT_EQ(b->changes, c.changes);
}

// An empty value swallows the key: 0 stays "0", the empty date keeps its slashes and two blanks
// stay two blanks, all without a change. A filled value loses its last character, 12 becoming "1",
// with exactly one change.
INSTANTIATE_TEST_SUITE_P(
    Values, Backspace,
    ::testing::Values(BackspaceCase{"zero", rt::Value(0.0), "0", 0},
                      BackspaceCase{"empty_date", rt::Value(rt::Date()), "  /  /  ", 0},
                      BackspaceCase{"blank_text", rt::Value("  "), "  ", 0},
                      BackspaceCase{"text_deletes", rt::Value("ab"), "a", 1},
                      BackspaceCase{"number_deletes", rt::Value(12.0), "1", 1}),
    test_cases::by_name);

// The control source, the keys typed, the value the source starts with and the value it must hold
// after the box has been left.
struct BindingCase {
    const char* name;
    const char* source;
    const char* typed;
    rt::Value start, expected;
};

void PrintTo(const BindingCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.source, c.typed, c.start, c.expected);
}

class TypedThroughBinding : public TextBoxTest,
                            public ::testing::WithParamInterface<BindingCase> {};

// The source is read on refresh and written when the box is left.
TEST_P(TypedThroughBinding, ReachesTheSourceInItsKind) {
    const BindingCase& c = GetParam();
    VarfieldsCopy varfields;
    ASSERT_GT(varfields.area, 0);
    // The field source reads and writes the current record, so the table has to stay on record 3
    // from here on.
    ASSERT_TRUE(varfields.table()->go_to(3));
    // DUE is prepared for date cases only; the datetime case goes through the variable and leaves
    // the field as it is.
    if (c.start.kind() == rt::Kind::Date) {
        ASSERT_TRUE(varfields.table()->replace("DUE", c.start));
    }
    // The frame declares the variable for m.ttermin and must live until the source has been read
    // back at the end. All the sources are prepared whichever one the case uses.
    rt::PrivateFrame frame;
    frame.declare("ttermin", c.start);
    form->add_property("ddatum", c.start);
    Box* b = box();
    b->set(ui::Prop::ControlSource, rt::Value(c.source));
    show();
    form->refresh();
    // Checks that the refresh has read the start value; without that, the later comparison would
    // say nothing about replacing it.
    ASSERT_EQ(test_cases::printed(b->value()), test_cases::printed(c.start));
    ASSERT_TRUE(b->set_focus());
    typing::type_over(*b, c.typed);
    other->set_focus();
    // Asks the source itself and not the box. A source that cannot be read becomes an empty value,
    // which fails the comparison below.
    const rt::Value written = ui::read_source(*b, c.source).value_or(rt::Value());
    EXPECT_EQ(test_cases::printed(written), test_cases::printed(c.expected));
    // Leaving the box does not renew the old value: it is still the one from entry, so the typed
    // value counts as changed.
    EXPECT_TRUE(b->ischanged());
}

// The two-digit year in "02/29/24" falls in the 1900s and gives 29 February 1924. Four digits are
// taken as they stand, and 11:30:00 PM becomes 23:30.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedThroughBinding,
    ::testing::Values(BindingCase{"form_property_date", "thisform.ddatum", "02/29/24",
                                  rt::Value(*rt::Date::from_ymd(1999, 1, 1)),
                                  rt::Value(*rt::Date::from_ymd(1924, 2, 29))},
                      BindingCase{
                          "variable_datetime", "m.ttermin", "02/29/2024 11:30:00 PM",
                          rt::Value(rt::DateTime::from_date(*rt::Date::from_ymd(1999, 1, 1))),
                          rt::Value(*rt::DateTime::from_parts(2024, 2, 29, 23, 30, 0))},
                      BindingCase{"field_date", "varfields.due", "12/24/2024",
                                  rt::Value(*rt::Date::from_ymd(1999, 1, 1)),
                                  rt::Value(*rt::Date::from_ymd(2024, 12, 24))}),
    test_cases::by_name);

TEST_F(TextBoxTest, DestroyClearsTheHook) {
    Box* b = box();
    show();
    // Any object will do as the hook here, so the plain text box is used. The first check makes
    // sure the property really was set.
    b->set_property("ohook", rt::Value(other->weak_from_this().lock()));
    EXPECT_FALSE(b->get_property("ohook").is_null());
    // Called directly, so the box still exists afterwards and its property can be read. The form
    // itself is released later by TearDown.
    b->destroy();
    EXPECT_TRUE(b->get_property("ohook").is_null());
}

}  // namespace
