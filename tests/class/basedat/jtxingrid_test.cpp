// The grid-cell text box: type-ahead keys with their times and the search
// text and record after each, the search column, searches without a match
// and a failed seek, the default action, the double-click interval, the Caps
// Lock message, object modes, the edit menu and the change test.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/os/sound.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/procedures.h"
#include "platform/table/session.h"
#include "platform/ui/double_click.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/index_requests.h"
#include "tests/support/typing.h"

namespace {

// By upper-case name: ADLER 5, IBSEN 4, IMHOF 7, MAHLER 1, MEBOLD 8,
// MEINERT 3, MERTENS 2, SCHMIDT 6.
const char* const kNames[] = {"Mahler", "Mertens", "Meinert", "Ibsen",
                              "Adler",  "Schmidt", "Imhof",   "Mebold"};

// Holds the open table for the length of a test. Records are appended in the order of kNames with
// NUM counting from 1, so NUM equals the record number: Mahler is 1, Schmidt 6. BORN and SHARE are
// never filled; they only supply a date and a double column. The destructor closes the area in its
// body, so the table is shut before dir_ is destroyed.
class NamesTable {
public:
    NamesTable() {
        table::Session& s = table::Session::current();
        area = s.create(dir_.path("names.dbf"), "names",
                        {{.name = "NAME", .type = 'C', .width = 10},
                         {.name = "NUM", .type = 'N', .width = 5},
                         {.name = "BORN", .type = 'D', .width = 8},
                         {.name = "SHARE", .type = 'B', .width = 8}},
                        0);
        table::Table* t = table();
        int n = 0;
        for (const char* name : kNames) {
            t->append_blank();
            t->replace("NAME", rt::Value(name));
            t->replace("NUM", rt::Value(++n));
        }
        // Two tags over the same field: UNAME ignores case and serves the searches, while NAME
        // gives one case a different order to switch to.
        t->index_on(test_tables::tag_on("UPPER(NAME)", "UNAME"));
        t->index_on(test_tables::tag_on("NAME", "NAME"));
        // The tests compare order() with an empty text after seeking, so the table has to start
        // without an order. It also makes the next line land on record 1 instead of on Adler.
        t->set_order("");
        t->go_top();
        s.select(area);
    }
    ~NamesTable() { table::Session::current().close(area); }
    table::Table* table() const { return table::Session::current().table(area); }
    // Strips the padding of the ten-character field: for Ibsen the last non-blank is at index 4,
    // so five characters are kept. A field of blanks gives npos, which plus 1 is 0, hence an empty
    // text. The end of the file also gives an empty text.
    std::string name() const {
        table::Table* t = table();
        if (t->eof()) return "";
        std::string s = t->field("NAME").as_text();
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    int area = 0;

private:
    test_files::TempDir dir_;
};

// Plays nothing and reports success each time. A named sound that waits is stored with " wait"
// appended, so an expected plain "dialog-error" also asserts that the box does not wait for it;
// for files the flag is dropped.
class RecordingPlayer : public os::SoundPlayer {
public:
    bool play_named(const std::string& name, bool wait) override {
        played.push_back(name + (wait ? " wait" : ""));
        return true;
    }
    bool play_file(const std::string& path, bool) override {
        played.push_back(path);
        return true;
    }
    std::vector<std::string> played;
};

// Four columns over the names: NAME with the UNAME tag, NUM, BORN and SHARE,
// each shown by a grid-cell text box.
class NamesGrid : public basedat::jgrid {
protected:
    // Everything is set up before jgrid::on_init runs, so the base sees the finished columns,
    // their boxes and the record source. ColumnCount has to come before the loop, which indexes
    // the columns it makes.
    bool on_init() override {
        set(ui::Prop::MemberClass, rt::Value("Column"));
        const char* sources[] = {"names.name", "names.num", "names.born", "names.share"};
        set(ui::Prop::ColumnCount, rt::Value(int(std::size(sources))));
        for (size_t i = 0; i < std::size(sources); ++i) {
            ui::Column* column = columns()[i];
            column->set(ui::Prop::ControlSource, rt::Value(sources[i]));
            // Only the first column carries a tag. The box in it takes the tag over when it is
            // initialised, so the other boxes start with none.
            column->add_property("cordertag", rt::Value(i == 0 ? "UNAME" : ""));
            // The fixture's box() looks the text box up by this name, so the two have to agree.
            auto* box = column->add_object<basedat::jtxingrid>("Jtxingrid1");
            box->set(ui::Prop::ControlSource, rt::Value(sources[i]));
        }
        set_property("lheaderindex", rt::Value(true));
        set(ui::Prop::RecordSource, rt::Value("names"));
        return jgrid::on_init();
    }
};

// The extra text box gives the tests a place to type a letter without sending a key to a grid
// cell.
class GridForm : public test_forms::PlainForm {
public:
    GridForm() : PlainForm("frmNames") {
        grid = add_object<NamesGrid>("grdNames");
        other = add_object<ui::TextBox>("txtOther");
    }
    NamesGrid* grid;
    ui::TextBox* other;
};

// names is a member, so the table is open before SetUp creates the form whose grid uses it, and it
// is closed only after TearDown has released that form.
class TxInGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed clock makes the pause between two keys exactly what a test advances it by,
        // however slowly the test runs.
        rt::set_test_clock(*rt::DateTime::from_parts(2026, 3, 2, 10, 0, 0));
        os::use_sound_player(&sounds);
        // A known starting value, different from the 1 second the boxes set, so that a test can
        // tell whether it was put back.
        ui::set_double_click_interval(0.5);
        form = ui::create_form<GridForm>();
        form->show(0);
        caps_lock(false);
    }
    // The form may already be gone, since one test releases and resets it itself. The player is
    // withdrawn here because sounds is a member and dies with the fixture.
    void TearDown() override {
        if (form) form->release();
        os::use_sound_player(nullptr);
        rt::clear_test_clock();
    }
    // The cast is unchecked: column must be 0 to 3, and the box must bear the name given in
    // NamesGrid.
    basedat::jtxingrid* box(int column) {
        return static_cast<basedat::jtxingrid*>(
            form->grid->columns()[size_t(column)]->find("Jtxingrid1"));
    }
    rt::ObjectRef search_column() { return form->grid->get_property("osearchcol").as_object(); }
    // Caps Lock as a letter typed elsewhere shows it.
    void caps_lock(bool on) { typing::send_key(*form->other, Qt::Key_X, on ? "X" : "x"); }
    std::string search_text(int column = 0) {
        return box(column)->get_property("csearchstring").as_text();
    }
    NamesTable names;
    RecordingPlayer sounds;
    ui::GTestResponder responder;
    std::shared_ptr<GridForm> form;
};

// One key and what must hold right after it. The pause counts from the key before, not from the
// start of the case.
struct Key {
    int code;
    int64_t ms_before;  // the pause before the key
    std::string search;
    std::string name;  // of the current record after the key
};

// An empty sounds list means the whole case has to stay silent.
struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    std::vector<std::string> sounds{};  // as the player gets them: the theme's names
    int start_ms = 10 * 3600 * 1000;    // the time of day before the first key
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class TypeAhead : public TxInGrid, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TypeAhead, BuildsTheSearchTextAndFindsItsFirstRecord) {
    const KeyCase& c = GetParam();
    // The clock is moved back to midnight, so that start_ms is the time of day itself.
    rt::set_test_clock(*rt::DateTime::from_parts(2026, 3, 2), 0);
    rt::advance_test_clock(c.start_ms);
    // The handler is called directly and makes the column the search column. The check after it is
    // fatal because the key expectations mean nothing without one.
    box(0)->got_focus();
    ASSERT_EQ(search_column().get(), form->grid->columns()[0]);
    // Starting on Schmidt, which no key case searches for, shows whether a key moved the record: a
    // backspace on empty text has to leave it there.
    names.table()->go_to(6);
    for (size_t i = 0; i < c.keys.size(); ++i) {
        const Key& k = c.keys[i];
        rt::advance_test_clock(k.ms_before);
        box(0)->key_press(k.code, 0);
        EXPECT_EQ(search_text(), k.search) << "key " << i;
        EXPECT_EQ(names.name(), k.name) << "key " << i;
        // The time is noted for every key, including those that add nothing. So in M, left arrow,
        // E with 800 ms between them, E still extends the text although it comes 1600 ms after M.
        EXPECT_DOUBLE_EQ(box(0)->get_property("nlastpress").as_number(), rt::seconds());
    }
    EXPECT_EQ(sounds.played, c.sounds);
    EXPECT_EQ(names.table()->order(), "");  // the seeks leave the order alone
}

const int m = 'm', e = 'e', i_ = 'i';
// Codes in the numbering key_press takes, not Qt's key numbers.
constexpr int kBackspace = 127, kLeft = 19, kDelete = 7;

// A pause of 1000 ms still continues the text and 1001 ms starts a new one. Backspace shortens
// "MEI" to "ME" and seeks again, and from "M" it leaves an empty text, which finds Adler, the
// first by name. After 1500 ms the old text has expired, so backspace meets an empty one: error
// sound, record unmoved. At midnight the seconds restart: from 23:00 to 02:00 a plain difference
// is 7200 - 82800, negative and so below the limit, yet the text must start anew, while 800 ms
// across midnight must continue it.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypeAhead,
    ::testing::Values(
        KeyCase{"mei_quickly",
                {{m, 0, "M", "Mahler"}, {e, 300, "ME", "Mebold"}, {i_, 900, "MEI", "Meinert"}}},
        KeyCase{"pause_over_the_interval",
                {{m, 0, "M", "Mahler"}, {e, 300, "ME", "Mebold"}, {i_, 1001, "I", "Ibsen"}}},
        KeyCase{"pause_of_exactly_the_interval",
                {{m, 0, "M", "Mahler"}, {e, 1000, "ME", "Mebold"}}},
        KeyCase{"upper_case_alike", {{'M', 0, "M", "Mahler"}, {'E', 100, "ME", "Mebold"}}},
        KeyCase{"backspace_after_mei",
                {{m, 0, "M", "Mahler"},
                 {e, 100, "ME", "Mebold"},
                 {i_, 100, "MEI", "Meinert"},
                 {kBackspace, 100, "ME", "Mebold"}}},
        KeyCase{"backspace_on_one_letter_finds_the_first",
                {{m, 0, "M", "Mahler"}, {kBackspace, 100, "", "Adler"}}},
        KeyCase{"backspace_on_empty_text", {{kBackspace, 0, "", "Schmidt"}}, {"dialog-error"}},
        KeyCase{"backspace_on_stale_text",
                {{m, 0, "M", "Mahler"}, {kBackspace, 1500, "", "Mahler"}},
                {"dialog-error"}},
        KeyCase{"arrow_between_letters_keeps_the_text",
                {{m, 0, "M", "Mahler"}, {kLeft, 800, "M", "Mahler"}, {e, 800, "ME", "Mebold"}}},
        KeyCase{"delete_does_nothing", {{m, 0, "M", "Mahler"}, {kDelete, 100, "M", "Mahler"}}},
        KeyCase{"no_match_keeps_the_record", {{m, 0, "M", "Mahler"}, {'x', 100, "MX", "Mahler"}}},
        KeyCase{"code_128_extends", {{m, 0, "M", "Mahler"}, {128, 100, "M\u20ac", "Mahler"}}},
        KeyCase{"codes_129_to_160_do_not",
                {{m, 0, "M", "Mahler"}, {129, 100, "M", "Mahler"}, {160, 100, "M", "Mahler"}}},
        KeyCase{"across_midnight_continues",
                {{m, 0, "M", "Mahler"}, {e, 800, "ME", "Mebold"}},
                {},
                24 * 3600 * 1000 - 500},
        KeyCase{"hours_later_past_midnight_starts_anew",
                {{m, 0, "M", "Mahler"}, {i_, 3 * 3600 * 1000, "I", "Ibsen"}},
                {},
                23 * 3600 * 1000}));

// searches tells whether the column becomes the search column on focus, and order_after is the
// table's order once the box has the focus.
struct ColumnCase {
    const char* name;
    int column;
    const char* cordertag;
    const char* cseektag;
    const char* expression;
    bool lonlyheaderorder;
    bool searches;
    const char* order_after;
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchColumn : public TxInGrid, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SearchColumn, IsATextColumnWithTagOrExpression) {
    const ColumnCase& c = GetParam();
    basedat::jtxingrid* b = box(c.column);
    // Replaces the tag the box took from its column at init, so each case decides alone what the
    // box can search by.
    b->set_property("cordertag", rt::Value(c.cordertag));
    b->set_property("cseektag", rt::Value(c.cseektag));
    b->set_property("clocateexpression", rt::Value(c.expression));
    b->set_property("lonlyheaderorder", rt::Value(c.lonlyheaderorder));
    // The grid itself stands in as the previous search column. A column that cannot search must
    // therefore clear the property to null; leaving it untouched would fail the test.
    form->grid->set_property("osearchcol", rt::Value(form->grid->shared_from_this()));
    const int selected = table::Session::current().current_area();
    b->got_focus();
    EXPECT_EQ(search_column().get(), c.searches ? b->parent() : nullptr);
    EXPECT_EQ(names.table()->order(), c.order_after);
    EXPECT_EQ(table::Session::current().current_area(), selected);
    // The headers show the search colour only on the search column.
    const double searching = form->grid->get_property("nheaderindexcol").as_number();
    for (size_t i = 0; i < form->grid->columns().size(); ++i) {
        const bool coloured =
            form->grid->columns()[i]->header()->number(ui::Prop::BackColor) == searching;
        EXPECT_EQ(coloured, c.searches && int(i) == c.column) << "column " << i;
    }
}

// A tag or an expression is enough, but cseektag alone is not, and a numeric or date column does
// not search even with a tag. The last case turns lonlyheaderorder off, and then the focus itself
// sets the order to the column's tag.
INSTANTIATE_TEST_SUITE_P(
    Columns, SearchColumn,
    ::testing::Values(ColumnCase{"text_with_tag", 0, "UNAME", "", "", true, true, ""},
                      ColumnCase{"text_with_expression", 0, "", "", "UPPER(NAME)", true, true, ""},
                      ColumnCase{"text_without_either", 0, "", "", "", true, false, ""},
                      ColumnCase{"cseektag_alone", 0, "", "UNAME", "", true, false, ""},
                      ColumnCase{"numeric", 1, "UNAME", "", "", true, false, ""},
                      ColumnCase{"date", 2, "UNAME", "", "", true, false, ""},
                      ColumnCase{"orders_when_not_only_by_header", 0, "NAME", "", "", false, true,
                                 "NAME"}));

TEST_F(TxInGrid, InitTakesTheColumnsTagAndMarksTheGrid) {
    basedat::jtxingrid* b = box(0);
    EXPECT_EQ(b->get_property("cordertag").as_text(), "UNAME");
    EXPECT_TRUE(b->get_property("lcontainedingrid").as_logical());
    EXPECT_TRUE(form->grid->get_property("ljtxingridseek").as_logical());
    EXPECT_TRUE(b->logical(ui::Prop::ReadOnly));
    EXPECT_EQ(b->number(ui::Prop::Margin), 0);
    EXPECT_EQ(b->number(ui::Prop::BackColor),
              form->grid->columns()[0]->number(ui::Prop::BackColor));
    // The lineage of the container's container (or of a top container) names GRID.
    auto* plain_grid = form->add_object<ui::Grid>("grdPlain");
    plain_grid->set(ui::Prop::ColumnCount, rt::Value(1));
    auto* in_plain = plain_grid->columns()[0]->add_object<basedat::jtxingrid>("Jtxingrid1");
    // The loose box sits in cntInner, whose own container is cntOuter, so no grid is found. The
    // box in grdPlain sits in a column, whose container is the grid.
    auto* in_container = form->add_object<ui::Container>("cntOuter")
                             ->add_object<ui::Container>("cntInner")
                             ->add_object<basedat::jtxingrid>("txtLoose");
    for (basedat::jtxingrid* loose : {in_plain, in_container}) loose->init();
    EXPECT_TRUE(in_plain->get_property("lcontainedingrid").as_logical());
    EXPECT_FALSE(in_container->get_property("lcontainedingrid").as_logical());
}

// Sends the letters through the focused widget instead of calling key_press. The clock stands
// still between them, so both fall within the interval and join to "ME".
TEST_F(TxInGrid, TypedKeysSearchAndLeaveTheCellAlone) {
    basedat::jtxingrid* b = box(0);
    ASSERT_TRUE(b->set_focus());
    typing::type_keys(*b, "me");
    EXPECT_EQ(search_text(), "ME");
    EXPECT_EQ(names.name(), "Mebold");
    // The box shows the found record's name, not the typed letters.
    EXPECT_EQ(b->value().as_text(), names.table()->field("NAME").as_text());
}

TEST_F(TxInGrid, ExpressionSearchFromTheFirstRecordAndBackOnAMiss) {
    basedat::jtxingrid* b = box(0);
    // The tag is emptied so that the search has only the expression to go by.
    b->set_property("cordertag", rt::Value(""));
    b->set_property("clocateexpression", rt::Value("UPPER(NAME)"));
    b->got_focus();
    // Mahler is record 1, before this one, so finding it shows that the search begins at the top
    // and not at the current record.
    names.table()->go_to(6);
    b->key_press('m', 0);
    EXPECT_EQ(names.name(), "Mahler");
    EXPECT_TRUE(b->get_property("lcontinue").as_logical());
    rt::advance_test_clock(100);
    b->key_press('e', 0);
    EXPECT_EQ(names.name(), "Mertens");  // record order, not the tag's
    rt::advance_test_clock(100);
    // "MEX" matches nothing. The search has walked the table by then and has to return to Mertens,
    // the record it started from.
    b->key_press('x', 0);
    EXPECT_EQ(names.name(), "Mertens");
}

TEST_F(TxInGrid, AFailedSeekShowsItsBoxAndKeepsTheText) {
    basedat::jtxingrid* b = box(0);
    b->got_focus();
    // Set after the focus, while cordertag still holds UNAME. The message names NOSUCH, so
    // cseektag takes precedence for the seek.
    b->set_property("cseektag", rt::Value("NOSUCH"));
    responder.expect_box("Probleme bei Suche: A\rin Table: names Tag: NOSUCH", 0, "", 0);
    b->key_press('a', 0);
    responder.verify();
    EXPECT_EQ(search_text(), "A");
}

// runs_default tells whether the built-in action went ahead. Without cdefaultproc it does, and no
// procedure runs; with it, the procedure runs in its place, once for Enter and once for the double
// click, which makes 2.
TEST_F(TxInGrid, EnterAndDoubleClickRunTheDefaultAction) {
    int runs = 0;
    rt::procedures().add("opennames", [&](rt::Arguments&) {
        ++runs;
        return rt::Value(true);
    });
    basedat::jtxingrid* b = box(0);
    b->got_focus();
    EXPECT_TRUE(b->runs_default([&] { b->key_press(13, 0); }));
    EXPECT_TRUE(b->runs_default([&] { b->dbl_click(); }));
    EXPECT_EQ(runs, 0);
    form->grid->set_property("cdefaultproc", rt::Value("DO opennames"));
    EXPECT_FALSE(b->runs_default([&] { b->key_press(13, 0); }));
    EXPECT_FALSE(box(1)->runs_default([&] { box(1)->dbl_click(); }));  // not the search column
    EXPECT_EQ(runs, 2);
    // The registered lambda refers to the local runs, so it must not stay registered after the
    // test ends.
    rt::procedures().remove("opennames");
}

// On focus the box stores the current interval, 0.5, in noldinputspeed and sets 1 second. Losing
// the focus puts the stored value back, and so does releasing the form while the box still has it.
// The second half uses the numeric column, so this does not depend on being the search column.
TEST_F(TxInGrid, DoubleClickIntervalIsTheInputSpeedWhileFocused) {
    basedat::jtxingrid* b = box(0);
    b->got_focus();
    EXPECT_DOUBLE_EQ(ui::double_click_interval(), 1);
    EXPECT_DOUBLE_EQ(b->get_property("noldinputspeed").as_number(), 0.5);
    b->lost_focus();
    EXPECT_DOUBLE_EQ(ui::double_click_interval(), 0.5);

    box(1)->got_focus();
    EXPECT_DOUBLE_EQ(ui::double_click_interval(), 1);
    form->release();  // before its LostFocus
    // Drops the pointer so that TearDown does not release the form a second time.
    form.reset();
    EXPECT_DOUBLE_EQ(ui::double_click_interval(), 0.5);
}

struct CapsCase {
    const char* name;
    int column;
    bool warns;
};

void PrintTo(const CapsCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.column, c.warns);
}

class CapsLockMessage : public TxInGrid, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(CapsLockMessage, ComesForOtherKeysInABoxOfDigits) {
    const CapsCase& c = GetParam();
    basedat::jtxingrid* b = box(c.column);
    b->got_focus();
    // On focus only a text column becomes the search column, so it is set by hand here to give the
    // numeric, date and double boxes the same start.
    form->grid->set_property("osearchcol", rt::Value(b->parent()->shared_from_this()));
    caps_lock(true);
    if (c.warns)
        responder.expect_box(
            "Sie haben  die Großschreibung eingeschaltet!\rZifferneingabe so nicht möglich!",
            16 + 4096, "Eingabe", 10000);
    // The left arrow types nothing, so the message depends on the Caps Lock state and the kind of
    // field, not on a letter being entered.
    b->key_press(kLeft, 0);
    responder.verify();
    caps_lock(false);
}

// The character column takes letters and must not warn; the numeric, date and double ones must.
INSTANTIATE_TEST_SUITE_P(Sources, CapsLockMessage,
                         ::testing::Values(CapsCase{"text", 0, false}, CapsCase{"numeric", 1, true},
                                           CapsCase{"date", 2, true}, CapsCase{"double", 3, true}));

// setobjmode reads cobjmode, so the letter is set first. All modes run on the same box, so each
// has to set every property anew. R and H differ only in that H also hides the box.
TEST_F(TxInGrid, ObjectModesAndEditMenu) {
    basedat::jtxingrid* b = box(0);
    struct Mode {
        const char* letter;
        double back;
        bool read_only, tab_stop, visible;
    };
    for (const Mode& mode :
         {Mode{"M", 65535, false, true, true}, Mode{"R", 12632256, true, false, true},
          Mode{"H", 12632256, true, false, false}}) {
        b->set_property("cobjmode", rt::Value(mode.letter));
        b->setobjmode();
        EXPECT_EQ(b->number(ui::Prop::BackColor), mode.back) << mode.letter;
        EXPECT_EQ(b->logical(ui::Prop::ReadOnly), mode.read_only) << mode.letter;
        EXPECT_EQ(b->tab_stop(), mode.tab_stop) << mode.letter;
        EXPECT_EQ(b->logical(ui::Prop::Visible), mode.visible) << mode.letter;
    }
    const std::vector<std::string> bars{"\\<Ausschneiden", "\\<Kopieren", "\\<Einfügen",
                                        "\\<Löschen",      "\\-",         "\\<Markieren"};
    responder.expect_popup("shortcut", bars).answer(0);
    b->right_click();
    responder.verify();
}

// Two trailing blanks count as a change, so the comparison must not pad the shorter text. The box
// stands outside the grid, where no record supplies its value.
TEST_F(TxInGrid, IsChangedComparesExactly) {
    auto* b = form->add_object<basedat::jtxingrid>("txtLoose");
    b->set_property("xoldvalue", rt::Value("Mahler"));
    b->set(ui::Prop::Value, rt::Value("Mahler"));
    EXPECT_FALSE(b->ischanged());
    b->set(ui::Prop::Value, rt::Value("Mahler  "));
    EXPECT_TRUE(b->ischanged());
}

}  // namespace
