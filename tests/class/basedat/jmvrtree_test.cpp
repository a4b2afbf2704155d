// The folder browser on a generated three-level table: the path and contents
// lists, their layout, the choices by mouse and keys, type-ahead, the result
// cursors, and an error of a bad field list reaching the form.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "class/basedat/basedat.h"
#include "platform/table/table.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/metrics.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"

namespace {

// One record of the test table. The trailing numbers in kTree are record numbers, which the tests
// compare with item ids and the RECNO column. They hold only while the rows keep their order.
struct Rec {
    const char* name;
    const char* id;
    const char* parent;
    const char* type;
};

// Three levels under a blank root parent; "1" and "12" side by side.
const Rec kTree[] = {
    {"Root A", "1", "", "FOLDER"},     // 1
    {"Root B", "12", "", "FOLDERX"},   // 2
    {"Note R", "30", "", "ITEM"},      // 3
    {"Sub A1", "2", "1", "FOLDER"},    // 4
    {"Doc A", "31", "1", "DOC"},       // 5
    {"Doc B", "32", "12", "DOC"},      // 6
    {"Deep", "3", "2", "folder"},      // 7
    {"Doc C", "33", "2", "DOC"},       // 8
    {"Leaf", "34", "3", "DOC"},        // 9
    {"Quote", "5'x", "1", "FOLDER"},   // 10
    {"In quote", "35", "5'x", "DOC"},  // 11
};

// What a test can vary when it creates a Tree. The filter and the order are rt::Value rather than
// text because both are also given as numbers: 42 as a filter, 1 as an order.
struct Settings {
    std::string cfldlist = "NAME,ID,PARENT,TYPE";
    rt::Value cexpr = rt::Value(".T.");
    rt::Value corder = rt::Value(1);
};

// One call of openitem. The id keeps the blanks of its four-character field, so Sub A1 is recorded
// with "2   ".
struct Opened {
    std::string prompt, id;
    bool operator==(const Opened&) const = default;
};

class Tree : public basedat::jmvrtree {
public:
    // The settings are made in the constructor because Init already reads the table with them and
    // opens the first folder.
    explicit Tree(const Settings& s) {
        set_property("ctable", rt::Value("tree"));
        set_property("cfldlist", rt::Value(s.cfldlist));
        set_property("cexpr", s.cexpr);
        set_property("cparentid_fld", rt::Value("PARENT"));
        set_property("ctype_fld", rt::Value("TYPE"));
        set_property("corder", s.corder);
        move(0, 0, 400, 400);
    }
    // Only records the call, so a test can tell rows handed to openitem from folders that were
    // opened in the path.
    void openitem(const std::string& cPrompt, const std::string& cItemID) override {
        opened.push_back({cPrompt, cItemID});
    }
    std::vector<Opened> opened;
    std::vector<int> locks_at_resize;  // the form's lock depth in each Resize

protected:
    // Notes how deeply the form's drawing is locked at the moment of the resize, which cannot be
    // seen once the choice has finished.
    void on_resize() override { locks_at_resize.push_back(form()->lock_depth()); }
};

// Gives a text as a character field of that width holds it: "Root A" at 10 gains four blanks. The
// text must not be longer than width, since the unsigned subtraction would wrap to a huge count.
std::string padded(const std::string& s, size_t width) {
    return s + std::string(width - s.size(), ' ');
}

class FolderBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        // Each dialog is kept in boxes and answered with 1, so an error message does not stop the
        // test and can be checked afterwards.
        responder.answer_with([this](const ui::DialogRequest& r) {
            boxes.push_back(r);
            return ui::DialogAnswer{1};
        });
        table::Session& s = table::Session::current();
        const int area =
            s.create(dir.path("tree.dbf"), "tree",
                     {{"NAME", 'C', 10}, {"ID", 'C', 4}, {"PARENT", 'C', 4}, {"TYPE", 'C', 8}}, 0);
        ASSERT_GT(area, 0);
        table::Table& t = *s.table(area);
        // Appending in the order of kTree gives each row the record number noted beside it.
        for (const Rec& r : kTree) {
            t.append_blank();
            t.replace("NAME", rt::Value(r.name));
            t.replace("ID", rt::Value(r.id));
            t.replace("PARENT", rt::Value(r.parent));
            t.replace("TYPE", rt::Value(r.type));
        }
        // The lists decide by the last key noted whether a click opens a folder. Enter is noted
        // here so that a key left by an earlier test has no effect.
        press(Qt::Key_Return, 13);
        form = ui::create_form<test_forms::PlainForm>("frmTree");
    }
    // The form goes first, while the tables and cursors its lists work with are still open.
    void TearDown() override {
        form->release();
        table::Session::current().close_all_tables();
    }
    // Adds the browser to the form, which runs its Init, so on return the first folder is already
    // open. The name is fixed: a test that wants a second browser removes the first one before.
    Tree& tree(const Settings& s = {}) {
        Tree* t = form->add_object<Tree>("Jmvrtree1", s);
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // Only records the key as the last one pressed; nothing is sent to a control. A test that
    // needs the key handled also calls key_press or click.
    static void press(int qt_key, int code) { ui::note_key({code, 0}, qt_key, 0, ""); }
    // Column 1 of each row, trimmed.
    static std::vector<std::string> prompts(const ui::ListBox& l) {
        std::vector<std::string> seen;
        for (int i = 1; i <= l.list_count(); ++i) {
            // Trailing blanks are cut and the indent in front is kept. For a blank row
            // find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an empty text.
            std::string p = l.list(i, 1);
            seen.push_back(p.substr(0, p.find_last_not_of(' ') + 1));
        }
        return seen;
    }
    // Opens the row of Available whose prompt is name, as a click after Enter.
    static void choose(Tree& t, const std::string& name) {
        auto rows = prompts(*t.Available);
        auto at = std::find(rows.begin(), rows.end(), name);
        // This assertion leaves only choose, not the calling test, which goes on with the failure
        // recorded.
        ASSERT_NE(at, rows.end()) << name;
        // Without Enter as the last key, a navigation key noted earlier would make the click count
        // as a mere move, and the folder would stay shut.
        press(Qt::Key_Return, 13);
        // List rows count from 1. With Quote, Sub A1 and Doc A shown, "Sub A1" is found at
        // position 1 and becomes ListIndex 2.
        t.Available->set(ui::Prop::ListIndex, rt::Value(int(at - rows.begin()) + 1));
        t.Available->click();
    }
    // Returns the rows of a result cursor as name and record number, both at full width, as in
    // "Sub A1    |       4". A cursor that is not open gives "closed", so it cannot be mistaken
    // for an open one without rows. The record pointer is left at the end.
    static std::vector<std::string> cursor(const char* alias) {
        table::Session& s = table::Session::current();
        table::Table* c = s.table(s.area_of(alias));
        if (!c) return {"closed"};
        std::vector<std::string> rows;
        for (c->go_top(); !c->eof(); c->skip())
            rows.push_back(c->field("NAME").as_text() + "|" + c->field("RECNO").as_text());
        return rows;
    }

    ui::GTestResponder responder;
    std::vector<ui::DialogRequest> boxes;
    test_files::TempDir dir;
    std::shared_ptr<test_forms::PlainForm> form;
};

TEST_F(FolderBrowser, SettingsAndMembers) {
    // Created without a form, so these are the class's own values before Init works on them.
    basedat::jmvrtree t;
    struct Setting {
        const char* name;
        rt::Value value;
    };
    const Setting defaults[] = {
        {"ctable", rt::Value("")},
        {"cfldlist", rt::Value("")},
        {"cexpr", rt::Value(".T.")},
        {"cparentid_fld", rt::Value("")},
        {"ctype_fld", rt::Value("")},
        {"corder", rt::Value(1)},
        {"ccolumnwidths", rt::Value("1000,100")},
        {"nitem_col", rt::Value(2)},
        {"ntype_col", rt::Value(4)},
        {"maxselectedcount", rt::Value(5)},
        {"ntabspace", rt::Value(3)},
        {"cparentid", rt::Value("")},
        {"citemid_fld", rt::Value("")},
        {"nparent_col", rt::Value(3)},
    };
    // The values have different types, so both sides are compared in their canonical text form,
    // and the name is printed with a mismatch.
    for (const Setting& d : defaults)
        EXPECT_EQ(rt::canonical_text(t.get_property(d.name)), rt::canonical_text(d.value))
            << d.name;
    EXPECT_EQ(t.class_chain()[0], "jmvrtree");
    EXPECT_EQ(t.FolderImage->text(ui::Prop::Picture), "..\\bmps\\closed.bmp");
    EXPECT_EQ(t.ItemImage->text(ui::Prop::Picture), "..\\bmps\\txt.bmp");
    EXPECT_EQ(t.OpenImage->text(ui::Prop::Picture), "..\\bmps\\open.bmp");
    EXPECT_FALSE(t.FolderImage->visible());
}

// Init opens the first root folder; its rows are read with the parent id at
// its full width, so "1" finds neither "12" nor its children.
TEST_F(FolderBrowser, InitOpensTheFirstFolderAndFillsTheCursors) {
    Tree& t = tree();
    // Opening the first folder at Init is not reported to openitem.
    EXPECT_TRUE(t.opened.empty());
    EXPECT_EQ(prompts(*t.Selected), (std::vector<std::string>{"Root A"}));
    EXPECT_EQ(t.Selected->list(1, 1), padded("Root A", 10));
    EXPECT_EQ(t.Selected->item_id(1), 1);
    EXPECT_EQ(t.get_property("cparentid").as_text(), "1   ");
    // Folders come before other rows, each group ordered by name: Quote and Sub A1 first, then Doc
    // A, although Doc A would sort ahead of both.
    EXPECT_EQ(prompts(*t.Available), (std::vector<std::string>{"Quote", "Sub A1", "Doc A"}));
    // The item id is the row's record number in the table: Sub A1 is record 4.
    EXPECT_EQ(t.Available->item_id(2), 4);
    EXPECT_EQ(t.Available->list(3, 5), "");  // the record-number column stays empty
    EXPECT_EQ(t.Available->number(ui::Prop::ListIndex), 0);
    EXPECT_EQ(t.Selected->number(ui::Prop::ListIndex), 0);
    // The cursor of the non-folder rows is left as the selected work area.
    EXPECT_EQ(table::Session::current().alias(), "QITEM");
}

TEST_F(FolderBrowser, CursorsPerFolder) {
    struct Case {
        const char* what;
        Settings settings;
        std::vector<std::string> open;  // folders chosen after Init
        std::vector<std::string> folders, items;
    };
    // Sorting the names downwards puts Root B first among the root folders, so Init opens it
    // instead of Root A and finds only Doc B below it.
    Settings descending;
    descending.corder = rt::Value("name desc");
    // A number given as text names the column to sort by, here ID. Root A with "1" still comes
    // before Root B with "12" and is opened.
    Settings by_id;
    by_id.corder = rt::Value("2");
    // In the third case Deep is opened although its type is written "folder", so letter case does
    // not matter. An empty list means the cursor is open without rows, as a missing one would read
    // "closed".
    const Case cases[] = {
        {"the first root folder",
         {},
         {},
         {"Quote     |      10", "Sub A1    |       4"},
         {"Doc A     |       5"}},
        {"a folder whose type only begins with FOLDER, no folders in it",
         descending,
         {},
         {},
         {"Doc B     |       6"}},
        {"the third level", {}, {"Sub A1", "Deep"}, {}, {"Leaf      |       9"}},
        {"an id holding a quote", {}, {"Quote"}, {}, {"In quote  |      11"}},
        {"ordered by the id column",
         by_id,
         {"Sub A1"},
         {"Deep      |       7"},
         {"Doc C     |       8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree& t = tree(c.settings);
        for (const auto& name : c.open) choose(t, name);
        EXPECT_EQ(cursor("qFolder"), c.folders);
        EXPECT_EQ(cursor("qItem"), c.items);
        // Frees the fixed name for the next case's browser.
        form->remove_object("Jmvrtree1");
    }
}

TEST_F(FolderBrowser, PathRowsAreIndentedByDepth) {
    Tree& t = tree();
    choose(t, "Sub A1");
    choose(t, "Deep");
    ASSERT_EQ(t.Selected->list_count(), 3);
    EXPECT_EQ(t.Selected->list(1, 1), padded("Root A", 10));
    // Each level adds ntabspace blanks, 3 by default: none for the root, 3 for the second row and
    // 6 for the third. The indent stands before the full field text, whose own trailing blanks
    // remain.
    EXPECT_EQ(t.Selected->list(2, 1), "   " + padded("Sub A1", 10));
    EXPECT_EQ(t.Selected->list(3, 1), "      " + padded("Deep", 10));
    EXPECT_EQ(t.Selected->list(3, 2), "3   ");
    EXPECT_EQ(t.Selected->list(3, 4), "folder  ");
    EXPECT_EQ(t.Selected->item_id(3), 7);
    // The parent id follows the last row of the path, and Available then shows that folder's rows.
    EXPECT_EQ(t.get_property("cparentid").as_text(), "3   ");
    EXPECT_EQ(prompts(*t.Available), (std::vector<std::string>{"Leaf"}));
}

TEST_F(FolderBrowser, ColumnWidthsForFourFields) {
    Tree& t = tree();
    for (ui::ListBox* l :
         {static_cast<ui::ListBox*>(t.Available), static_cast<ui::ListBox*>(t.Selected)}) {
        EXPECT_EQ(l->number(ui::Prop::ColumnCount), 5);
        // Four fields and the record-number column make five. The default "1000,100" covers two of
        // them, and each further column gets 100.
        EXPECT_EQ(l->text(ui::Prop::ColumnWidths), "1000,100,100,100,100");
        auto* w = static_cast<QTreeWidget*>(l->widget());
        ASSERT_EQ(w->columnCount(), 5);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(w->columnWidth(c), c == 0 ? 1000 : 100);
    }
}

TEST_F(FolderBrowser, PathHeightAgainstTheControlsHeight) {
    Tree& t = tree();
    choose(t, "Sub A1");
    choose(t, "Deep");
    const double row = ui::list_row_height(ui::font_of(*t.Selected));
    auto* w = static_cast<QTreeWidget*>(t.Selected->widget());
    // The expected heights below are multiples of row, so it is first checked against the height
    // the widget really gives an item.
    EXPECT_EQ(w->visualItemRect(w->topLevelItem(0)).height(), int(row));
    struct Case {
        int most;
        double control_height;
        double path_height;
    };
    // The path has 3 rows. Its height is the smallest of these 3, maxselectedcount when that is
    // above 0, and the control's height less two rows. A limit of 2 gives 2 rows, while 0 and -1
    // set no limit. A control of 4 rows leaves 2 for the path, and one of 4.5 rows leaves 2.5.
    const Case cases[] = {
        {5, 400, 3 * row},  {2, 400, 2 * row},     {0, 400, 3 * row},
        {-1, 400, 3 * row}, {0, 4 * row, 2 * row}, {5, 4.5 * row, 2.5 * row},
    };
    for (const Case& c : cases) {
        t.set_height(c.control_height);
        t.set_property("maxselectedcount", rt::Value(c.most));
        EXPECT_DOUBLE_EQ(t.Selected->height(), c.path_height) << c.most << " " << c.control_height;
        // Available starts one unit below the path and takes what remains, so the two heights and
        // the gap add up to the control's height.
        EXPECT_DOUBLE_EQ(t.Available->top(), c.path_height + 1);
        EXPECT_DOUBLE_EQ(t.Available->height(), c.control_height - c.path_height - 1);
    }
}

// The layout lets the form draw for its time, then locks it as it was; the
// choices lock the drawing only where it is not locked yet.
TEST_F(FolderBrowser, TheLayoutSwitchesTheDrawingLockOff) {
    Tree& t = tree();
    // First with drawing not locked, then with two locks set, each with the folder to open at that
    // point. Deep can be chosen only because the first step opened Sub A1.
    const std::pair<int, const char*> steps[] = {{0, "Sub A1"}, {2, "Deep"}};
    for (const auto& [depth, folder] : steps) {
        while (form->lock_depth() > 0) form->set(ui::Prop::LockScreen, rt::Value(false));
        // Locks are counted: each true adds one level and each false in the loop above takes one
        // off.
        for (int i = 0; i < depth; ++i) form->set(ui::Prop::LockScreen, rt::Value(true));
        // Drops the resizes noted before, so that only those of this choice are compared.
        t.locks_at_resize.clear();
        choose(t, folder);
        // Demands exactly one resize, made at lock depth 0 even where the caller held two locks;
        // the next check sees those restored.
        EXPECT_EQ(t.locks_at_resize, std::vector<int>{0}) << depth;
        EXPECT_EQ(form->lock_depth(), depth);
    }
}

// Key moves count as clicks: each row reached goes to openitem, folders
// too; a mouse click right after one does not open a folder; Enter does.
TEST_F(FolderBrowser, ArrowMovesOpenNoFolder) {
    form->show(0);
    Tree& t = tree();
    auto* w = static_cast<QTreeWidget*>(t.Available->widget());
    // No row is selected at first, so the first Down reaches Quote. Two more reach Sub A1 and Doc
    // A, and Up goes back to Sub A1.
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Up);
    EXPECT_EQ(t.opened,
              (std::vector<Opened>{
                  {"Quote", "5'x "}, {"Sub A1", "2   "}, {"Doc A", "31  "}, {"Sub A1", "2   "}}));
    EXPECT_EQ(t.Selected->list_count(), 1);

    t.opened.clear();
    QTreeWidgetItem* quote = w->topLevelItem(0);
    // Item views take mouse events on their viewport, and the height comes from the row's own
    // rectangle, so the click hits Quote whatever the font.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {},
                      QPoint(5, w->visualItemRect(quote).center().y()));
    // Up is still the last key noted, so the click on this folder counts as a move: openitem gets
    // the row and the path stays as it is.
    EXPECT_EQ(t.opened, (std::vector<Opened>{{"Quote", "5'x "}}));
    EXPECT_EQ(t.Selected->list_count(), 1);

    // Acts on Quote, the row the mouse click made current.
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(prompts(*t.Selected), (std::vector<std::string>{"Root A", "   Quote"}));
    EXPECT_EQ(prompts(*t.Available), (std::vector<std::string>{"In quote"}));
}

TEST_F(FolderBrowser, SpaceOpensAFolder) {
    Tree& t = tree();
    t.Available->set(ui::Prop::ListIndex, rt::Value(2));
    // The key is noted as the last one and then handed to the list's handler, the two parts of a
    // real key press.
    press(Qt::Key_Space, 32);
    t.Available->key_press(32, 0);
    EXPECT_EQ(prompts(*t.Selected), (std::vector<std::string>{"Root A", "   Sub A1"}));
}

TEST_F(FolderBrowser, TypeAheadSearchesColumnTwoAfterTheCurrentRow) {
    Tree& t = tree();  // rows: Quote 5'x, Sub A1 2, Doc A 31
    struct Step {
        int from;
        int key;
        int selected;
    };
    // The search looks at the beginning of the id, starts below the current row and does not wrap.
    // From row 3 a '3' finds nothing, although row 3 itself begins with it. From row 1 a '5' finds
    // nothing either. 'x' occurs in "5'x" but does not begin it. A search without a match clears
    // the selection.
    const Step steps[] = {
        {0, '3', 3},  // Doc A
        {3, '3', 0},  // no later row begins with 3
        {0, '5', 1}, {1, '5', 0}, {0, 'x', 0},
        {1, '2', 2}, {0, '#', 0},  // not searched: the row stays
    };
    for (const Step& s : steps) {
        t.Available->set(ui::Prop::ListIndex, rt::Value(s.from));
        press(0, s.key);
        t.Available->key_press(s.key, 0);
        EXPECT_EQ(t.Available->number(ui::Prop::ListIndex), s.selected) << char(s.key);
    }
    // Reaching a row by type-ahead, even Doc A, which is no folder, does not hand it to openitem.
    EXPECT_TRUE(t.opened.empty());
}

TEST_F(FolderBrowser, ChoosingAPathRow) {
    form->show(0);
    Tree& t = tree();
    choose(t, "Sub A1");
    choose(t, "Deep");
    // The last row: nothing goes, the folder is read again.
    t.Selected->set(ui::Prop::ListIndex, rt::Value(3));
    // A click on the path's last row removes nothing below it but reads the folder again, which
    // leaves Available without a selected row.
    t.Selected->click();
    EXPECT_EQ(t.Selected->list_count(), 3);
    EXPECT_EQ(prompts(*t.Available), (std::vector<std::string>{"Leaf"}));
    EXPECT_EQ(t.Available->number(ui::Prop::ListIndex), 0);
    // A navigation key last: nothing happens.
    t.Selected->set(ui::Prop::ListIndex, rt::Value(1));
    // With Up as the last key the click counts as a passing move, so the path keeps its three rows
    // although row 1 is selected.
    press(Qt::Key_Up, 5);
    t.Selected->click();
    EXPECT_EQ(t.Selected->list_count(), 3);
    // The first row: the path is cut back to it.
    press(Qt::Key_Return, 13);
    // Row 1 is still selected from above. Only the last key differs, and now the same click cuts
    // the path.
    t.Selected->click();
    EXPECT_EQ(prompts(*t.Selected), (std::vector<std::string>{"Root A"}));
    EXPECT_EQ(prompts(*t.Available), (std::vector<std::string>{"Quote", "Sub A1", "Doc A"}));
    // After a choice in the path the focus moves to Available, so the user can go on from there.
    EXPECT_EQ(form->active_control(), t.Available);
}

TEST_F(FolderBrowser, FocusSelectsAndClearsThePathsLastRow) {
    Tree& t = tree();
    choose(t, "Sub A1");
    // The path has two rows here, so gaining the focus selects row 2, the folder now open. Losing
    // it sets the index back to 0.
    t.Selected->got_focus();
    EXPECT_EQ(t.Selected->number(ui::Prop::ListIndex), 2);
    t.Selected->lost_focus();
    EXPECT_EQ(t.Selected->number(ui::Prop::ListIndex), 0);
}

TEST_F(FolderBrowser, ARootWithoutFoldersGivesItsFirstRowToOpenitem) {
    Settings s;
    // Only Note R passes this filter at the root, so there is no folder to open.
    s.cexpr = rt::Value("UPPER(TYPE) = 'ITEM'");
    Tree& t = tree(s);
    // Init itself hands the first row to openitem, without a choice by the user. The path stays
    // empty and the parent id is blank at the field's width of four.
    EXPECT_EQ(t.opened, (std::vector<Opened>{{"Note R", "30  "}}));
    EXPECT_EQ(t.Selected->list_count(), 0);
    EXPECT_EQ(t.get_property("cparentid").as_text(), "    ");

    // A filter that is no text counts as none.
    s.cexpr = rt::Value(42);
    form->remove_object("Jmvrtree1");
    Tree& all = tree(s);
    // With 42 ignored the root shows its folders again, and Init opens Root A as it does by
    // default.
    EXPECT_EQ(prompts(*all.Selected), (std::vector<std::string>{"Root A"}));
}

TEST_F(FolderBrowser, AFieldTheTableLacksReachesTheFormsError) {
    Settings s;
    // NOSUCH takes the place of PARENT in the list, so the query that fills the lists fails during
    // Init.
    s.cfldlist = "NAME,ID,NOSUCH,TYPE";
    // The browser is still created; the error shows up in the form's record of it.
    Tree& t = tree(s);
    rt::ArrayRef info = form->get_property("aErrorInfo").as_array();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->at(1, basedat::cnAERR_NUMBER).as_number(), 1806);
    EXPECT_EQ(info->at(1, basedat::cnAERR_MESSAGE).as_text(),
              "SQL: Column \"NOSUCH\" is not found.");
    // The method is given as a path from the browser to the list whose Refresh failed, so the name
    // fixed in tree() is part of the expected text.
    EXPECT_EQ(info->at(1, basedat::cnAERR_METHOD).as_text(), "Jmvrtree1.Available.Refresh");
    // The user was told as well: at least one dialog was raised, which SetUp's responder answered.
    EXPECT_FALSE(boxes.empty());
    EXPECT_EQ(t.Available->list_count(), 0);
    EXPECT_TRUE(t.opened.empty());
}

}  // namespace
