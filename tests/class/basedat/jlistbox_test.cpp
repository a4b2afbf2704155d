// jlistbox: rows added and read, all rows removed, the focus refused while
// ReadOnly, every change by the user marked, and Init's requery (with its
// extension by a subclass) ignoring its errors.
#include <gtest/gtest.h>

#include <QTreeWidget>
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

// A list whose requery extension fails, as one on a missing table would.
class FailingList : public basedat::jlistbox {
public:
    // Raised before the error is, so an attempt that fails is counted too.
    int requeries = 0;
    void Requery() override {
        ++requeries;
        rt::raise(rt::Fault{1, "Thisform.aFehlt", ""});
        jlistbox::Requery();
    }
};

class ListForm : public test_forms::PlainForm {
public:
    // Builds one list of each kind. lstItems is filled item by item, while lstArray keeps the
    // class's default source, its own aItems array. Tests that run over both rely on this
    // difference, and on both having two columns.
    ListForm() : PlainForm("frmList") {
        first = add_object<ui::TextBox>("txtFirst");
        items = add_object<basedat::jlistbox>("lstItems");
        // Type 0 replaces the default 5, which would take the rows from aItems instead of from
        // add_item.
        items->set(ui::Prop::RowSourceType, rt::Value(0));
        items->set(ui::Prop::ColumnCount, rt::Value(2));
        for (const char* text : {"Apfel", "Birne", "Kirsche"}) items->add_item(text);
        array = add_object<basedat::jlistbox>("lstArray");
        array->set(ui::Prop::ColumnCount, rt::Value(2));
        // The array has to be there before the list's Init, which turns its four elements into
        // empty texts and then shows its two rows.
        array->set_property("aItems", rt::Value(std::make_shared<rt::Array>(2, 2)));
        failing = add_object<FailingList>("lstFailing");
    }
    ui::TextBox* first;
    basedat::jlistbox* items;
    basedat::jlistbox* array;
    FailingList* failing;
};

class ListBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        form = ui::create_form<ListForm>();
        ASSERT_TRUE(form);
        form->show(0);
    }
    void TearDown() override { form->release(); }
    // Sends the widget's click signal, so the list takes it as a choice by the user, unlike
    // set_value. Rows count from 1 here and from 0 in Qt, so row 1 is item 0. The row must exist,
    // as topLevelItem gives null otherwise.
    void user_chooses(basedat::jlistbox* box, int row) {
        auto* w = static_cast<QTreeWidget*>(box->widget());
        emit w->itemClicked(w->topLevelItem(row - 1), 0);
    }
    // Reads the form property that the lists name in their default cmarkchngvar,
    // "thisform.lischanged".
    bool changed_flag() const { return form->get_property("lischanged").as_logical(); }

    // Exists before SetUp creates the form, so a dialog raised during Init would already be seen
    // here.
    ui::GTestResponder responder;
    std::shared_ptr<ListForm> form;
};

TEST_F(ListBoxes, Defaults) {
    // The array list is used because lstItems has its RowSourceType changed by the form.
    basedat::jlistbox* b = form->array;
    EXPECT_EQ(b->class_chain()[0], "jlistbox");
    EXPECT_EQ(b->number(ui::Prop::RowSourceType), 5);
    EXPECT_EQ(b->text(ui::Prop::RowSource), "This.aItems");
    EXPECT_FALSE(b->logical(ui::Prop::ReadOnly));
    EXPECT_FALSE(b->get_property("lmarkchange").as_logical());
    EXPECT_EQ(b->get_property("cmarkchngvar").as_text(), "thisform.lischanged");
    EXPECT_EQ(b->get_property("nresizeart").as_number(), 7);
    EXPECT_EQ(b->get_property("cshortcutmenuname").as_text(), "shortcut");
    EXPECT_FALSE(b->has_property("xoldvalue"));
    // Init made every element an empty text, and the requery shows them.
    rt::ArrayRef a = b->get_property("aItems").as_array();
    for (size_t i = 1; i <= a->count(); ++i) EXPECT_EQ(a->at(i).as_text(), "");
    EXPECT_EQ(b->list_count(), 2);
}

// One call of addlistrow with what each kind of list must then show. The two lists differ only in
// a second cell that was not given.
struct RowCase {
    const char* name;
    std::vector<rt::Value> items;
    std::vector<std::string> row;  // the new row's columns 1 and 2
    std::string array_second;      // an array cell not given stays .F.
};

// Googletest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class AddListRow : public ListBoxes, public ::testing::WithParamInterface<RowCase> {};

TEST_P(AddListRow, AddsOneRowToEitherKindOfList) {
    const RowCase& c = GetParam();
    // The lists start with three and two rows, so the new row is the fourth in one and the third
    // in the other.
    for (basedat::jlistbox* box : {form->items, form->array}) {
        SCOPED_TRACE(box->name());
        int before = box->list_count();
        box->addlistrow(c.items);
        ASSERT_EQ(box->list_count(), before + 1);
        EXPECT_EQ(box->list(before + 1, 1), c.row[0]);
        // For the single item "A" the item list shows an empty second column, while the array list
        // shows the untouched cell as ".F.".
        EXPECT_EQ(box->list(before + 1, 2), box == form->array ? c.array_second : c.row[1]);
    }
    rt::ArrayRef a = form->array->get_property("aItems").as_array();
    // The row was added to the property's own array, which grows from 2 to 3 rows. With three
    // items on two columns it still gains just one row: "C" is dropped, not carried into a further
    // row.
    EXPECT_EQ(a->rows(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddListRow,
    ::testing::Values(RowCase{"three_items_on_two_columns",
                              {rt::Value("A"), rt::Value("B"), rt::Value("C")},
                              {"A", "B"},
                              "B"},
                      RowCase{"one_item", {rt::Value("A")}, {"A", ""}, ".F."},
                      RowCase{
                          "a_number_as_text", {rt::Value("A"), rt::Value(12)}, {"A", "12"}, "12"}),
    test_cases::by_name);

TEST_F(ListBoxes, GetcolumnvalueReadsTheChosenRow) {
    form->items->set_list(2, 2, "gelb");
    // Setting the value selects the matching row, here row 2. getcolumnvalue takes only a column
    // number and reads it from that row.
    form->items->set_value(rt::Value("Birne"));
    EXPECT_EQ(form->items->number(ui::Prop::ListIndex), 2);
    EXPECT_EQ(form->items->list(2, 2), "gelb");
    EXPECT_EQ(form->items->getcolumnvalue(2).as_text(), "gelb");
    EXPECT_EQ(form->items->getcolumnvalue(1).as_text(), "Birne");
}

TEST_F(ListBoxes, RemoveallitemsEmptiesOnlyAListFilledItemByItem) {
    form->items->removeallitems();
    EXPECT_EQ(form->items->list_count(), 0);
    form->array->removeallitems();
    // The rows of this list come from aItems, so the call leaves both of them in place.
    EXPECT_EQ(form->array->list_count(), 2);
}

TEST_F(ListBoxes, ReadOnlyRefusesTabAndClick) {
    form->items->set(ui::Prop::ReadOnly, rt::Value(true));
    // The focus starts on the control created just before lstItems, so moving on from there would
    // reach the list if it did not refuse.
    ASSERT_TRUE(form->move_focus(form->first, ui::FocusCause::Code));
    form->focus_next(false);
    // Checks only that the list was passed over; which control got the focus instead does not
    // matter here.
    EXPECT_NE(form->active_control(), form->items);
    EXPECT_FALSE(form->move_focus(form->items, ui::FocusCause::Mouse));
    form->items->set(ui::Prop::ReadOnly, rt::Value(false));
    // The same move succeeds once ReadOnly is off, which shows that the refusal came from that
    // setting.
    EXPECT_TRUE(form->move_focus(form->items, ui::FocusCause::Mouse));
}

// Clicks to make, in order, after row 1 was chosen by code, and whether the form must count as
// changed afterwards.
struct MarkCase {
    const char* name;
    bool lmarkchange;
    std::vector<int> choices;
    bool marked;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class ListMarking : public ListBoxes, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ListMarking, EveryChangeByTheUserMarks) {
    const MarkCase& c = GetParam();
    form->items->set_property("lmarkchange", rt::Value(c.lmarkchange));
    // Puts the list on row 1, the starting point of each case. Without it a click on row 1 would
    // not be a click on the row already chosen.
    form->items->set_value(rt::Value("Apfel"));
    EXPECT_FALSE(changed_flag());  // a change by code marks nothing
    for (int row : c.choices) user_chooses(form->items, row);
    EXPECT_EQ(changed_flag(), c.marked);
}

// The mark does not come from comparing values. Choices {2, 1} end where they began and {1} never
// leaves the row, yet both mark the form; with lmarkchange off even a move to row 2 does not.
INSTANTIATE_TEST_SUITE_P(Cases, ListMarking,
                         ::testing::Values(MarkCase{"other_row_and_back", true, {2, 1}, true},
                                           MarkCase{"same_row", true, {1}, true},
                                           MarkCase{"without_lmarkchange", false, {2}, false}),
                         test_cases::by_name);

// Derives from rt::Object so that it can be held as an object reference in the ohook property, and
// from the hook interface so that the box can ask it for bars.
class BarHook : public rt::Object, public basedat::ShortcutMenuHook {
public:
    void ShortcutMenu(ui::Popup& popup) override {
        popup.add_bar("\\<Eins", [] {});
    }
};

// The list and combo boxes show their own (empty) menu with the hook's bars,
// and Destroy lets the hook go.
TEST_F(ListBoxes, ARightClickShowsTheHooksBarsAndDestroyClearsTheHook) {
    auto* combo = form->add_object<basedat::jcombobox>("cboHooked");
    for (ui::Object* box :
         {static_cast<ui::Object*>(form->items), static_cast<ui::Object*>(combo)}) {
        SCOPED_TRACE(box->name());
        box->set_property("ohook", rt::Value(rt::ObjectRef(std::make_shared<BarHook>())));
        // Expects the popup under the default menu name with the hook's bar as its only entry, so
        // a bar added by the box itself would fail the test.
        responder.expect_popup("shortcut", std::vector<std::string>{"\\<Eins"}).answer(0);
        box->right_click();
        EXPECT_TRUE(responder.verify());
        // Called directly, while the form still holds the box, so that ohook can be read
        // afterwards.
        box->destroy();
        EXPECT_TRUE(box->get_property("ohook").is_null());
    }
}

TEST_F(ListBoxes, ARequeryErrorAtInitIsIgnored) {
    // Init tried the requery exactly once and did not repeat it after the error.
    EXPECT_EQ(form->failing->requeries, 1);
    EXPECT_FALSE(form->failing->get_property("lrequery").as_logical());
    // The error must not reach the user, so the responder has seen no dialog.
    EXPECT_TRUE(responder.seen().empty());
}

}  // namespace
