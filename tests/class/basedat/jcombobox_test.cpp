// jcombobox: a missing value added, the list opened on entry, the grey of the
// read-only state and the empty marking, the enabled state, the change marked
// on leaving by exact comparison, and the row helpers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/error.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

// The same 234 in all three parts (weights 1, 256 and 65536) gives 15395562, and equal parts make
// the order of the channels irrelevant.
constexpr double kGrey = 234 + 234 * 256 + 234 * 65536;
// Defaults expects this number in nemptybackcolor. No test sets that property, so the marking
// cases rest on the default of the class.
constexpr double kEmptyRed = 12171775;
constexpr double kResting = 14745599;  // the designed colour Init keeps

// A form whose members are made before its creation events run.
class BoxForm : public test_forms::PlainForm {
public:
    // build runs inside the constructor, after cwert and txtFirst exist. A box added there can
    // therefore bind to Thisform.cwert, and whatever build sets is in place when Init runs.
    explicit BoxForm(const std::function<void(BoxForm&)>& build) : PlainForm("frmBoxes") {
        add_property("cwert", rt::Value(""));
        add_property("nwert", rt::Value(0));
        first = add_object<ui::TextBox>("txtFirst");
        first->move(10, 10, 100, 22);
        build(*this);
    }
    // The neighbour that the focus helpers start from and return to; entering the box always means
    // coming from here.
    ui::TextBox* first;
};

// A two-column fruit list on the box's aItems: names bound, codes beside.
void fruit(basedat::jcombobox& box) {
    // Rows and columns count from 1, so at(2, 1) is the name and at(2, 2) the code of the second
    // fruit.
    auto a = std::make_shared<rt::Array>(2, 2);
    a->at(1, 1) = rt::Value("Apfel");
    a->at(1, 2) = rt::Value("A1");
    a->at(2, 1) = rt::Value("Birne");
    a->at(2, 2) = rt::Value("B2");
    box.set_property("aItems", rt::Value(a));
    box.set(ui::Prop::ColumnCount, rt::Value(2));
    // Set before Init so that Init takes it over as norigcolor; the colour tests expect the box to
    // return to this value when it is neither grey nor marked.
    box.set(ui::Prop::BackColor, rt::Value(kResting));
}

// Holds one form with one box for each test. Every test calls make first, since box and form are
// null until then.
class ComboForm : public ::testing::Test {
protected:
    // setup runs after fruit and still before the creation events, so a test can replace the list,
    // the row source or any property and have Init work with the result.
    void make(const std::function<void(basedat::jcombobox&)>& setup) {
        // Capturing by reference is sound here because BoxForm calls the function in its
        // constructor and does not keep it.
        form = ui::create_form<BoxForm>([&](BoxForm& f) {
            box = f.add_object<basedat::jcombobox>("cboFruit");
            box->move(10, 40, 120, 24);
            fruit(*box);
            // make({}) passes an empty std::function, and calling one throws
            // std::bad_function_call.
            if (setup) setup(*box);
        });
        ASSERT_TRUE(form);
        form->show(0);
    }
    // form stays null when creation fails or a test ends before make, hence the check.
    void TearDown() override {
        if (form) form->release();
    }
    // The cast is unchecked and relies on the box's widget being a QComboBox.
    QComboBox* widget() const { return static_cast<QComboBox*>(box->widget()); }
    rt::ArrayRef items() const { return box->get_property("aItems").as_array(); }
    // Changes the text of the edit line without choosing a row, as typing does. On a combo without
    // a line edit setEditText has no effect.
    void type(const std::string& text) { widget()->setEditText(QString::fromStdString(text)); }
    // Puts the focus on txtFirst first, so that the step forward has a known start. The result is
    // true only if the focus moved and also landed on the box; a refused focus gives false.
    bool enter_by_tab() {
        form->move_focus(form->first, ui::FocusCause::Code);
        return form->focus_next(false) && form->active_control() == box;
    }
    // Moves the focus back to txtFirst, which makes the box handle what was typed or changed while
    // it had the focus.
    bool leave() { return form->move_focus(form->first, ui::FocusCause::Code); }
    // Reads the flag of the form, not of the box: the box reports a marked change there.
    bool changed_flag() const { return form->get_property("lischanged").as_logical(); }

    // Declared before form, so it is constructed earlier and destroyed later than the form whose
    // messages it may have to answer.
    ui::GTestResponder responder;
    std::shared_ptr<BoxForm> form;
    // Filled by make from add_object. It must not be used after TearDown has released the form.
    basedat::jcombobox* box = nullptr;
};

// The values are read after creation, so they include what Init did: linitdone is true and
// norigcolor holds the colour that fruit assigned.
TEST_F(ComboForm, Defaults) {
    make({});
    EXPECT_EQ(box->text(ui::Prop::RowSource), "This.aItems");
    EXPECT_EQ(box->number(ui::Prop::RowSourceType), 5);
    EXPECT_EQ(box->number(ui::Prop::DisplayCount), 15);
    EXPECT_TRUE(box->logical(ui::Prop::BoundTo));
    EXPECT_EQ(box->value().as_text(), "");
    EXPECT_FALSE(box->get_property("lreadonly").as_logical());
    EXPECT_TRUE(box->get_property("lorgenabled").as_logical());
    EXPECT_TRUE(box->get_property("linitdone").as_logical());
    EXPECT_EQ(box->get_property("cshortcutmenuname").as_text(), "shortcut");
    EXPECT_EQ(box->get_property("nemptybackcolor").as_number(), kEmptyRed);
    EXPECT_EQ(box->get_property("norigcolor").as_number(), kResting);
    EXPECT_FALSE(box->has_property("nresizeart"));
    EXPECT_EQ(box->list_count(), 2);
    EXPECT_EQ(box->list(2), "Birne");
}

// rows_after tells whether a row was added: the fruit list starts with 2 rows, so 3 means added
// and 2 means the typed text was dropped.
struct MissingCase {
    const char* name;
    int style;
    bool laddnewitem;
    const char* typed;
    int rows_after;
    const char* value_after;
};

// GoogleTest finds this overload by the argument's type. Without it a failing case would be
// printed as raw bytes instead of its name.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

// ComboForm already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MissingValue : public ComboForm, public ::testing::WithParamInterface<MissingCase> {};

// The text is typed and then the box is left. "Kirsche" begins no entry, so it becomes row 3 and
// reaches both the box value and cwert. "Bir" begins "Birne", so no row is added, and as it is not
// a full entry either, value and cwert stay empty.
TEST_P(MissingValue, TypedTextIsAddedWhenNoEntryBeginsWithIt) {
    const MissingCase& c = GetParam();
    make([&](basedat::jcombobox& b) {
        b.set(ui::Prop::Style, rt::Value(c.style));
        b.set_property("laddnewitem", rt::Value(c.laddnewitem));
        b.set(ui::Prop::ControlSource, rt::Value("Thisform.cwert"));
    });
    ASSERT_TRUE(enter_by_tab());
    type(c.typed);
    EXPECT_TRUE(leave());
    // The array and the displayed list are checked separately, because a row added to one must
    // show up in the other.
    EXPECT_EQ(items()->rows(), size_t(c.rows_after));
    EXPECT_EQ(box->list_count(), c.rows_after);
    EXPECT_EQ(box->value().as_text(), c.value_after);
    EXPECT_EQ(form->get_property("cwert").as_text(), c.value_after);
    if (c.rows_after == 3) {
        EXPECT_EQ(items()->at(3, 1).as_text(), c.typed);
        // The new row has only its name; the code column beside it is not filled and reads as
        // logical false.
        EXPECT_FALSE(items()->at(3, 2).as_logical());
        EXPECT_EQ(box->number(ui::Prop::ListIndex), 3);
    }
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingValue,
    ::testing::Values(MissingCase{"new_text_becomes_a_row", 0, true, "Kirsche", 3, "Kirsche"},
                      MissingCase{"an_entry_begins_with_it", 0, true, "Bir", 2, ""},
                      MissingCase{"without_laddnewitem", 0, false, "Kirsche", 2, ""},
                      MissingCase{"drop_down_list", 2, true, "Kirsche", 2, ""}),
    test_cases::by_name);

// source is an rt::Value, not a string, so that a case can also offer a number; the type of the
// value decides here as well as its content.
struct InitMissingCase {
    const char* name;
    rt::Value source;
    int rows_after;
};

void PrintTo(const InitMissingCase& c, std::ostream* os) {
    *os << c.name;
}

class InitMissing : public ComboForm, public ::testing::WithParamInterface<InitMissingCase> {};

// Nothing is typed and the focus never moves: the row count after creation shows what Init alone
// did. "Pflaume" is missing and makes row 3, "Apfel" is found, the empty text begins every entry,
// and 7 is no text, so these three leave 2 rows.
TEST_P(InitMissing, TheDataSourcesTextIsAddedAtInit) {
    const InitMissingCase& c = GetParam();
    make([&](basedat::jcombobox& b) {
        // Goes through b.form() because the fixture's own form pointer is still null: create_form
        // has not returned while setup runs.
        b.form()->set_property("cwert", c.source);
        b.set_property("laddnewitem", rt::Value(true));
        b.set(ui::Prop::ControlSource, rt::Value("Thisform.cwert"));
    });
    EXPECT_EQ(items()->rows(), size_t(c.rows_after));
    EXPECT_EQ(box->list_count(), c.rows_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InitMissing,
    ::testing::Values(InitMissingCase{"missing_text", rt::Value("Pflaume"), 3},
                      InitMissingCase{"present_text", rt::Value("Apfel"), 2},
                      InitMissingCase{"empty_text_matches_every_entry", rt::Value(""), 2},
                      InitMissingCase{"a_number_is_not_added", rt::Value(7), 2}),
    test_cases::by_name);

// by_tab chooses the way in, the Tab step or set_focus, and open is the state of the list expected
// right afterwards.
struct OpenCase {
    const char* name;
    bool lautoopen;
    bool by_tab;
    bool open;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenOnEntry : public ComboForm, public ::testing::WithParamInterface<OpenCase> {};

// Both ways in must open the list when lautoopen is set. The third case enters by Tab with
// lautoopen off, which shows that the property and not the focus change alone opens it.
TEST_P(OpenOnEntry, TheListOpensWhenTheBoxIsEnteredWithoutTheMouse) {
    const OpenCase& c = GetParam();
    make([&](basedat::jcombobox& b) { b.set_property("lautoopen", rt::Value(c.lautoopen)); });
    if (c.by_tab) {
        ASSERT_TRUE(enter_by_tab());
    } else {
        ASSERT_TRUE(box->set_focus());
    }
    EXPECT_EQ(box->list_open(), c.open);
    // Closes an opened popup before TearDown releases the form; on a closed list this does
    // nothing.
    widget()->hidePopup();
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenOnEntry,
                         ::testing::Values(OpenCase{"tab_opens", true, true, true},
                                           OpenCase{"set_focus_opens", true, false, true},
                                           OpenCase{"without_lautoopen", false, true, false}),
                         test_cases::by_name);

// A real click, as the windowing system delivers it: the button is held while
// the box takes the focus.
TEST_F(ComboForm, ClickingIntoTheBoxDoesNotOpenTheList) {
    // lautoopen is on, so entering by Tab would open the list; only the held mouse button makes
    // the difference in this test.
    make([](basedat::jcombobox& b) { b.set_property("lautoopen", rt::Value(true)); });
    // Takes the focus off the box first, so that the press below really is an entry into it.
    form->move_focus(form->first, ui::FocusCause::Code);
    QWidget* field = widget()->lineEdit();
    QWindow* window = form->widget()->window()->windowHandle();
    // A widget has a QWindow only once its native window exists, which show in make has brought
    // about.
    ASSERT_TRUE(window);
    // A point 5 pixels into the edit line at half its height, away from the drop-down arrow. It is
    // mapped to the top-level window because the events are sent to that window and not to the
    // field.
    QPoint at = field->mapTo(form->widget()->window(), QPoint(5, field->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    // Checked between press and release, while the button still counts as held. The check after
    // the release makes sure the opening is not merely delayed.
    EXPECT_EQ(form->active_control(), box);
    EXPECT_FALSE(box->list_open());
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    EXPECT_FALSE(box->list_open());
}

// cfehlwert is a value that counts as missing in addition to the empty text; an empty cfehlwert
// leaves just the empty text to be marked.
struct ColourCase {
    const char* name;
    bool lreadonly;
    bool lmarkempty;
    rt::Value value;
    const char* cfehlwert;
    double back_colour;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class Colours : public ComboForm, public ::testing::WithParamInterface<ColourCase> {};

// Read-only is decided first: an empty box with lmarkempty is still grey. Otherwise lmarkempty
// marks an empty value or one equal to cfehlwert after trimming, so " Birne " matches "Birne" and
// turns red. All other cases go back to kResting.
TEST_P(Colours, ReadOnlyIsGreyElseTheEmptyMarking) {
    const ColourCase& c = GetParam();
    make([&](basedat::jcombobox& b) {
        b.set_property("lmarkempty", rt::Value(c.lmarkempty));
        b.set_property("cfehlwert", rt::Value(c.cfehlwert));
    });
    // Assigned after make, so Init has already stored kResting as the colour to return to.
    box->set_property("lreadonly", rt::Value(c.lreadonly));
    box->set_value(c.value);
    // Called directly, so the expected colour does not depend on whether the assignments before it
    // repaint by themselves.
    box->setbackcolor();
    EXPECT_EQ(box->number(ui::Prop::BackColor), c.back_colour);
    // when decides whether the box accepts the focus; it must refuse exactly when lreadonly is
    // set, whatever the colour.
    EXPECT_EQ(box->when(), !c.lreadonly);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Colours,
    ::testing::Values(
        ColourCase{"read_only_grey", true, false, rt::Value("Apfel"), "", kGrey},
        ColourCase{"read_only_not_marked_when_empty", true, true, rt::Value(""), "", kGrey},
        ColourCase{"empty_marked", false, true, rt::Value(""), "", kEmptyRed},
        ColourCase{"filled_resting", false, true, rt::Value("Apfel"), "", kResting},
        ColourCase{"missing_value_trimmed", false, true, rt::Value(" Birne "), "Birne", kEmptyRed},
        ColourCase{"no_marking_without_lmarkempty", false, false, rt::Value(""), "", kResting}),
    test_cases::by_name);

// Here setbackcolor is not called: the assignment itself must repaint in both directions. The
// refused focus shows in enter_by_tab returning false, and taking lreadonly back lets the same
// step succeed.
TEST_F(ComboForm, AssigningLreadonlyRepaintsAndRefusesTheFocus) {
    make({});
    box->set_property("lreadonly", rt::Value(true));
    EXPECT_EQ(box->number(ui::Prop::BackColor), kGrey);
    EXPECT_FALSE(enter_by_tab());
    box->set_property("lreadonly", rt::Value(false));
    EXPECT_EQ(box->number(ui::Prop::BackColor), kResting);
    EXPECT_TRUE(enter_by_tab());
}

// As the duplicate-key form's field list: an array of the form, a text
// property as data source, binding to the bound column's content off.
TEST_F(ComboForm, TheChosenRowsTextReachesTheFormProperty) {
    // Replaces what fruit prepared: one column instead of two, and an array on the form instead of
    // aItems.
    make([](basedat::jcombobox& b) {
        auto fields = std::make_shared<rt::Array>(2, 1);
        fields->at(1, 1) = rt::Value("KUNDNR");
        fields->at(2, 1) = rt::Value("NAME");
        // The array must exist on the form before RowSource names it.
        b.form()->add_property("afields", rt::Value(fields));
        b.set(ui::Prop::ColumnCount, rt::Value(1));
        b.set(ui::Prop::RowSource, rt::Value("Thisform.afields"));
        b.set(ui::Prop::BoundTo, rt::Value(false));
        b.set(ui::Prop::Style, rt::Value(2));
        b.set(ui::Prop::ControlSource, rt::Value("Thisform.cwert"));
    });
    ASSERT_EQ(box->list_count(), 2);
    ASSERT_TRUE(enter_by_tab());
    // Qt counts rows from 0, so 1 is array row 2, "NAME". The signal is emitted by hand to stand
    // for a choice by the user, which setting the index from code would not report.
    emit widget()->activated(1);
    EXPECT_TRUE(leave());
    EXPECT_EQ(form->get_property("cwert").as_text(), "NAME");
    EXPECT_NE(box->number(ui::Prop::BackColor), kGrey);
}

TEST_F(ComboForm, ShowingTheBoxAgainRepaints) {
    make([](basedat::jcombobox& b) { b.set_property("lmarkempty", rt::Value(true)); });
    // 0 serves as a marker: a repaint would replace it with kEmptyRed, since the box is empty and
    // lmarkempty is on. As long as 0 is read back, no repaint has happened.
    box->set(ui::Prop::BackColor, rt::Value(0));
    box->set_property("Visible", rt::Value(true));  // unchanged: nothing happens
    EXPECT_EQ(box->number(ui::Prop::BackColor), 0);
    // Hiding alone must leave the marker; only the step from hidden to shown repaints.
    box->set_property("Visible", rt::Value(false));
    EXPECT_EQ(box->number(ui::Prop::BackColor), 0);
    box->set_property("Visible", rt::Value(true));
    EXPECT_EQ(box->number(ui::Prop::BackColor), kEmptyRed);
}

// assigned lists the values given to Enabled one after the other, so a case can check how an
// earlier one affects a later one.
struct EnabledCase {
    const char* name;
    std::vector<rt::Value> assigned;
    bool toolkit_read_only;
    bool enabled;
    bool lorgenabled;
};

void PrintTo(const EnabledCase& c, std::ostream* os) {
    *os << c.name;
}

class EnabledState : public ComboForm, public ::testing::WithParamInterface<EnabledCase> {};

// A logical value is stored in lorgenabled, while the numbers 0 and 1 switch the box without
// changing it. After false, a 1 therefore cannot enable the box again; after 0 it can, because
// lorgenabled is still true.
TEST_P(EnabledState, KeepsTheRequestedStateApartFromTheReadOnlyPart) {
    const EnabledCase& c = GetParam();
    make({});
    // This is the ReadOnly property of the toolkit, not lreadonly. With it set, assigning true is
    // kept in lorgenabled although the box stays disabled.
    box->set(ui::Prop::ReadOnly, rt::Value(c.toolkit_read_only));
    for (const rt::Value& v : c.assigned) box->set_property("Enabled", v);
    EXPECT_EQ(box->enabled(), c.enabled);
    EXPECT_EQ(box->get_property("lorgenabled").as_logical(), c.lorgenabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnabledState,
    ::testing::Values(
        EnabledCase{"zero_disables_keeping_lorgenabled", {rt::Value(0)}, false, false, true},
        EnabledCase{"one_enables_again", {rt::Value(0), rt::Value(1)}, false, true, true},
        EnabledCase{"false_is_stored", {rt::Value(false), rt::Value(1)}, false, false, false},
        EnabledCase{"true_under_toolkit_read_only", {rt::Value(true)}, true, false, true}),
    test_cases::by_name);

// changed is the answer of ischanged and marked the flag on the form; they differ when lmarkchange
// is off.
struct MarkCase {
    const char* name;
    bool lmarkchange;
    const char* before;
    const char* after;
    bool changed;
    bool marked;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangeMarking : public ComboForm, public ::testing::WithParamInterface<MarkCase> {};

// Entering the box stores its value in xoldvalue, and leaving compares the current value with it.
// Blanks and case count, so "Apfel" against "Apfel  " or "APFEL" is a change.
TEST_P(ChangeMarking, LeavingMarksAnExactChange) {
    const MarkCase& c = GetParam();
    make([&](basedat::jcombobox& b) {
        b.set_property("lmarkchange", rt::Value(c.lmarkchange));
        b.set_value(rt::Value(c.before));
    });
    ASSERT_TRUE(enter_by_tab());
    EXPECT_EQ(box->get_property("xoldvalue").as_text(), c.before);
    box->set_value(rt::Value(c.after));
    // Asked before leaving: ischanged reports the difference without regard to lmarkchange, which
    // only decides whether leaving passes it on to the form.
    EXPECT_EQ(box->ischanged(), c.changed);
    EXPECT_TRUE(leave());
    EXPECT_EQ(changed_flag(), c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeMarking,
    ::testing::Values(MarkCase{"other_text", true, "Apfel", "Birne", true, true},
                      MarkCase{"same_text", true, "Apfel", "Apfel", false, false},
                      MarkCase{"trailing_blanks_count", true, "Apfel", "Apfel  ", true, true},
                      MarkCase{"case_counts", true, "Apfel", "APFEL", true, true},
                      MarkCase{"without_lmarkchange", false, "Apfel", "Birne", true, false}),
    test_cases::by_name);

TEST_F(ComboForm, AddlistrowFillsTheArrayRowUpToItsWidth) {
    make({});
    // Three values for an array of two columns: the first two fill row 3 and the third is dropped
    // instead of widening the array.
    box->addlistrow({rt::Value("Kirsche"), rt::Value("K3"), rt::Value("zu viel")});
    ASSERT_EQ(items()->rows(), 3u);
    EXPECT_EQ(items()->at(3, 1).as_text(), "Kirsche");
    EXPECT_EQ(items()->at(3, 2).as_text(), "K3");
    EXPECT_EQ(box->list(3, 2), "K3");
}

// Reading column 2 of the chosen row gives "B2". BoundColumn and the value are checked afterwards
// because the read must leave both as they were.
TEST_F(ComboForm, GetcolumnvalueReadsTheChosenRowsColumn) {
    make({});
    box->set_value(rt::Value("Birne"));
    EXPECT_EQ(box->getcolumnvalue(2).as_text(), "B2");
    EXPECT_EQ(box->number(ui::Prop::BoundColumn), 1);
    EXPECT_EQ(box->value().as_text(), "Birne");
}

// Column 1 holds 1 and 2, column 2 holds 100 and 200. With the value 2 chosen, column 2 must come
// back as the number 200 and not as its text.
TEST_F(ComboForm, GetcolumnvalueReadsANumberForANumericValue) {
    make([](basedat::jcombobox& b) {
        auto a = std::make_shared<rt::Array>(2, 2);
        for (size_t row = 1; row <= 2; ++row) {
            a->at(row, 1) = rt::Value(int(row));
            a->at(row, 2) = rt::Value(int(row) * 100);
        }
        b.set_property("aItems", rt::Value(a));
    });
    // Fills the list from the numeric array before a value is chosen from it.
    box->Requery();
    box->set_value(rt::Value(2));
    rt::Value second = box->getcolumnvalue(2);
    ASSERT_TRUE(second.is_numeric());
    EXPECT_EQ(second.as_number(), 200);
    EXPECT_EQ(box->value().as_number(), 2);
}

// A combo box that counts its requeries.
class CountingCombo : public basedat::jcombobox {
public:
    // Counts from construction on, so requeries during the creation events are included.
    int requeries = 0;
    // Overrides the virtual method and passes the call on, so that calls made by the base class
    // are counted and the list is still filled.
    void Requery() override {
        ++requeries;
        jcombobox::Requery();
    }
};

// The missing-value step of Init needs a data source holding a text; without
// one, Init requeries as linitrequery asks.
TEST(ComboInit, WithoutADataSourceInitRequeries) {
    CountingCombo* box = nullptr;
    auto form = ui::create_form<BoxForm>([&](BoxForm& f) {
        box = f.add_object<CountingCombo>("cboCount");
        fruit(*box);
        // laddnewitem is on but no ControlSource is set, so there is no text to add: the array
        // keeps its 2 rows and Init requeries exactly once.
        box->set_property("laddnewitem", rt::Value(true));
    });
    ASSERT_TRUE(form);
    EXPECT_EQ(box->requeries, 1);
    EXPECT_EQ(box->get_property("aItems").as_array()->rows(), 2u);
    // This test has no fixture to release the form, so it does so itself.
    form->release();
}

}  // namespace

namespace {

// A container whose class chain names a grid, with a column inside.
class GridLike : public ui::Container {
public:
    // The name is all that sets this class apart from a plain container, so no real grid has to be
    // built for the test.
    GridLike() { add_class("jGridLike"); }
};

class GridForm : public test_forms::PlainForm {
public:
    // The box sits in a column and the column in the grid. Its direct parent is a plain container,
    // so the box has to look further up to find the grid.
    GridForm() : PlainForm("frmGrid") {
        auto* column = add_object<GridLike>("grdList")->add_object<ui::Container>("Column1");
        box = column->add_object<basedat::jcombobox>("cboCell");
        box->set(ui::Prop::BackColor, rt::Value(kResting));
    }
    basedat::jcombobox* box;
};

// In a grid the box leaves its colour alone. Init does not take kResting over into norigcolor, and
// neither lreadonly nor an empty value with lmarkempty changes BackColor, though both would do so
// on the plain form.
TEST(ComboInGrid, TakesNoColoursAndDoesNotRepaint) {
    ui::GTestResponder responder;
    auto form = ui::create_form<GridForm>();
    ASSERT_TRUE(form);
    basedat::jcombobox* box = form->box;
    EXPECT_TRUE(box->get_property("lcontainedingrid").as_logical());
    EXPECT_EQ(box->get_property("norigcolor").as_number(), 16777215);
    box->set_property("lreadonly", rt::Value(true));
    EXPECT_EQ(box->number(ui::Prop::BackColor), kResting);
    box->set_property("lmarkempty", rt::Value(true));
    // Goes through a filled value first, so that the following empty text is a real change with
    // the marking switched on.
    box->set_value(rt::Value("x"));
    box->set_value(rt::Value(""));
    EXPECT_EQ(box->number(ui::Prop::BackColor), kResting);
    form->release();
}

}  // namespace
