// The browser header on generated tables through a fake browser: ordering by
// a column (an existing tag, an open index, a temporary index with its
// questions and refusals), adding a column to the order, the underlines, the
// form's caption and p_indexexpr, the record made current again, and the
// column menu's disabled bars and actions.
#include "baseclasslib/sgridhdr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/baseclasslib/browser_fakes.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/header_clicks.h"

namespace {

using namespace browser_fakes;

// Must match the box letter for letter, including the record count 50001, which is the first count
// that asks. This one goes with ordering by a column, the next with adding a column to the order.
constexpr const char* kQuestionSingle =
    "Die Tabelle enthält 50001 Datensätze \rund die gewählte Spalte hat keinen "
    "Index.\rIndizierung wird einige Sekunden dauern.\rTrotzdem weiter?";
constexpr const char* kQuestionCompound =
    "Die Tabelle enthält 50001 Datensätze \rand the column that you've selected has no "
    "structural index.\rIndizierung wird einige Sekunden dauern.\rTrotzdem weiter?";

struct Box {
    const char* text;
    int type;
    const char* title;
    int answer = 1;
};

// A row of expectations: the order before (a tag, "" for none), the column
// double-clicked and its mode, then what must follow. A null key means the
// order and the caption stay as they were.
struct OrderCase {
    const char* name;
    const char* start_tag;
    Field column;
    const char* mode;
    std::vector<std::string> waits;
    std::optional<Box> box;
    const char* key;  // the new order's key expression
    // An index built for the occasion is marked by an asterisk after the key in the caption: NAME
    // gives "[Order: NAME*]".
    bool temporary;
    std::vector<std::string> tempfl_calls;
};

std::string caption_for(const std::string& key, bool temporary) {
    return "Browse Tabelle: ITEMS       [Order: " + key + (temporary ? "*" : "") + "]";
}

class BrowserHeader : public testing::Test {
protected:
    // Sets the table's order and p_indexexpr together, as the header takes the present order from
    // the form. The property holds the key expression and not the tag name: CN becomes CITY+NAME,
    // and an empty tag matches none and gives an empty key.
    void order_by(ItemsTable& items, Browser& browser, const char* tag) {
        items.table()->set_order(tag);
        std::string key;
        for (const auto& info : items.table()->tags())
            if (info.name == items.table()->order()) key = info.key_expression;
        browser.form->set_property("p_indexexpr", rt::Value(key));
    }

    // Runs one case from a known start to its checks. It resets the indexes, the order, the
    // caption and the recorded calls itself, so a table and a browser can serve several cases in a
    // row.
    void check(const OrderCase& c, ItemsTable& items, Browser& browser) {
        SCOPED_TRACE(c.name);
        // The host's part: the temporary indexes of earlier cases are gone.
        items.table()->close_indexes();
        order_by(items, browser, c.start_tag);
        // A caption that the header would not produce, so an untouched caption can be recognised.
        browser.form->set_caption("vorher");
        const std::string old_key = browser.form->get_property("p_indexexpr").as_text();
        ui::GTestResponder responder;
        if (c.box)
            responder.expect_box(c.box->text, c.box->type, c.box->title, 20000)
                .answer(c.box->answer);
        browser.header(c.column)->DblClick(c.mode ? rt::Value(c.mode) : rt::Value(false));
        responder.verify();
        EXPECT_EQ(responder.texts(ui::DialogKind::Wait), c.waits);
        // The two notices stand for two seconds in the middle; the others until cleared.
        for (const ui::DialogRequest& wait : responder.seen(ui::DialogKind::Wait)) {
            const bool notice = wait.text == "Spalte schon indiziert." ||
                                wait.text == "This column was just added to the index.";
            EXPECT_EQ(wait.timeout_ms, notice ? 2000 : -1) << wait.text;
            EXPECT_EQ(wait.row.has_value(), notice) << wait.text;
        }
        EXPECT_EQ(browser.grid->calls, c.tempfl_calls);
        if (c.key) {
            std::string key;
            // The order is compared by key expression, because the test does not know the tag name
            // of a temporary index.
            for (const auto& info : items.table()->tags())
                if (info.name == items.table()->order()) key = info.key_expression;
            EXPECT_EQ(key, c.key);
            EXPECT_EQ(browser.form->get_property("p_indexexpr").as_text(), c.key);
            EXPECT_EQ(browser.form->caption(), caption_for(c.key, c.temporary));
            EXPECT_TRUE(browser.header(c.column)->logical(ui::Prop::FontUnderline));
        } else {
            EXPECT_EQ(browser.form->get_property("p_indexexpr").as_text(), old_key);
            EXPECT_EQ(browser.form->caption(), "vorher");
            EXPECT_EQ(items.table()->order(), std::string(c.start_tag));
        }
        browser.grid->calls.clear();
    }
};

TEST_F(BrowserHeader, OrdersByTheColumnOrAddsItToTheOrder) {
    // This call on the grid comes before the refusals, so it is expected for a memo field and for
    // a question answered with no, where no index gets built. The cases without it are a tag found
    // in aindex and a column already indexed.
    const std::vector<std::string> one_file{"CREATE .idx"};
    const Box memo_general{"Indizierung von Memo/General-Feldern nicht erlaubt.", 4096,
                           "Index-fehler"};
    const char* compound_title = "Compound Index Creation Error";
    // Adding keeps the old key in front: CITY plus NAME gives CITY+NAME. The refusals have
    // different grounds: with CITY+NAME as the order NAME was just added, NUM and NAME are of
    // different types, and memo and general fields cannot be indexed. NAME must build its own
    // index even though the tag NAMEX begins with the same letters.
    const OrderCase cases[] = {
        {"a tag in aindex", "", CITY, "SGL", {}, {}, "CITY", false, {}},
        {"a mode that is not text orders by the column",
         "",
         CITY,
         nullptr,
         {},
         {},
         "CITY",
         false,
         {}},
        {"NAME beside the tag NAMEX",
         "",
         NAME,
         "SGL",
         {"Erstelle temporären Index..."},
         {},
         "NAME",
         true,
         one_file},
        {"an open index outside aindex",
         "",
         NUM,
         "SGL",
         {"Reihenfolge NUM..."},
         {},
         "NUM",
         false,
         one_file},
        {"a memo field", "", NOTE, "SGL", {}, memo_general, nullptr, false, one_file},
        {"a general field", "", PIC, "SGL", {}, memo_general, nullptr, false, one_file},
        {"already indexed",
         "CITY",
         CITY,
         "ADD_TO_INDEX",
         {"Spalte schon indiziert."},
         {},
         nullptr,
         false,
         {}},
        {"just added",
         "CN",
         NAME,
         "ADD_TO_INDEX",
         {"This column was just added to the index."},
         {},
         nullptr,
         false,
         one_file},
        {"dissimilar types",
         "NUM",
         NAME,
         "ADD_TO_INDEX",
         {},
         Box{"Unable to Index on Dissimilar Field Types.", 4096, compound_title},
         nullptr,
         false,
         one_file},
        {"a memo field added",
         "CITY",
         NOTE,
         "ADD_TO_INDEX",
         {},
         Box{"Indizierung von Memo-Feldern nicht erlaubt.", 4096, compound_title},
         nullptr,
         false,
         one_file},
        {"a general field added",
         "CITY",
         PIC,
         "ADD_TO_INDEX",
         {},
         Box{"Indizierung von General-Feldern nicht erlaubt.", 4096, compound_title},
         nullptr,
         false,
         one_file},
        {"a compound temporary index",
         "CITY",
         NAME,
         "ADD_TO_INDEX",
         {"Erstelle temporären Compound Index..."},
         {},
         "CITY+NAME",
         true,
         one_file},
    };
    for (const OrderCase& c : cases) {
        // A fresh table per case. CN adds the order CITY+NAME that the "just added" case starts
        // from, and it is created before the browser is built on the table.
        ItemsTable items;
        items.table()->index_on(test_tables::tag_on("CITY+NAME", "CN"));
        Browser browser(items);
        // A record other than the first, so the check after the case shows that reordering, and a
        // refusal too, comes back to it.
        items.table()->go_to(3);
        check(c, items, browser);
        EXPECT_EQ(items.table()->recno(), 3u) << c.name;
    }
}

TEST_F(BrowserHeader, AboveFiftyThousandRecordsOnlyYesBuildsTheIndex) {
    ItemsTable items(50000);
    Browser browser(items);
    const std::vector<std::string> one_file{"CREATE .idx"};
    const OrderCase at_the_limit{
        "exactly 50000", "",   NAME,    "SGL", {"Erstelle temporären Index..."}, {},
        "NAME",          true, one_file};
    // 50000 records still build without a question. The blank record added next makes 50001, and
    // from there on a box is expected.
    check(at_the_limit, items, browser);
    items.table()->append_blank();
    const Box yes{kQuestionSingle, 4132, "Index-Erstellung", 6};
    const Box no{kQuestionSingle, 4132, "Index-Erstellung", 7};
    // No and a time-out must both leave the table as it was; only 6 lets the index be built.
    const Box timed_out{kQuestionSingle, 4132, "Index-Erstellung", -1};
    const OrderCase above[] = {
        {"50001, No", "", NAME, "SGL", {}, no, nullptr, false, one_file},
        {"50001, time-out", "", NAME, "SGL", {}, timed_out, nullptr, false, one_file},
        {"50001, Yes",
         "",
         NAME,
         "SGL",
         {"Erstelle temporären Index..."},
         yes,
         "NAME",
         true,
         one_file},
        {"50001, added, No",
         "CITY",
         NAME,
         "ADD_TO_INDEX",
         {},
         Box{kQuestionCompound, 4132, "Index-Erstellung", 7},
         nullptr,
         false,
         one_file},
        {"50001, added, Yes",
         "CITY",
         NAME,
         "ADD_TO_INDEX",
         {"Erstelle temporären Compound Index..."},
         Box{kQuestionCompound, 4132, "Index-Erstellung", 6},
         "CITY+NAME",
         true,
         one_file},
    };
    for (const OrderCase& c : above) check(c, items, browser);
}

TEST_F(BrowserHeader, OnlyTheOrderingColumnStaysUnderlined) {
    ui::GTestResponder responder;
    ItemsTable items;
    Browser browser(items);
    browser.header(CITY)->DblClick(rt::Value("SGL"));
    EXPECT_TRUE(browser.header(CITY)->logical(ui::Prop::FontUnderline));
    browser.header(NUM)->DblClick(rt::Value("SGL"));
    EXPECT_TRUE(browser.header(NUM)->logical(ui::Prop::FontUnderline));
    EXPECT_FALSE(browser.header(CITY)->logical(ui::Prop::FontUnderline));
    EXPECT_EQ(browser.form->caption(), caption_for("NUM", false));
}

TEST_F(BrowserHeader, ADoubleClickInTheViewOrdersByTheColumn) {
    ui::GTestResponder responder;
    ItemsTable items;
    Browser browser(items);
    browser.form->show(0);
    // Goes through the view and not through DblClick(), so it also covers the way from the mouse
    // to the header. Fields count from 1 and the view's columns from 0, hence CITY - 1.
    ui_test::double_click_header(*browser.grid, CITY - 1);
    EXPECT_EQ(items.table()->order(), "CITY");
    EXPECT_EQ(browser.form->caption(), caption_for("CITY", false));
}

TEST_F(BrowserHeader, AtTheEndOfTheTableThePointerGoesBackToTheEnd) {
    ui::GTestResponder responder;
    ItemsTable items;
    Browser browser(items);
    items.table()->go_bottom();
    // One step past the last record reaches the end of the table, where there is no record to
    // return to by number. After ordering by NUM the pointer must be at the end again and not on
    // some record.
    items.table()->skip(1);
    ASSERT_TRUE(items.table()->eof());
    browser.header(NUM)->DblClick(rt::Value("SGL"));
    EXPECT_EQ(items.table()->order(), "NUM");
    EXPECT_TRUE(items.table()->eof());
}

TEST_F(BrowserHeader, AHundredOtherOpenIndexesChangeNothing) {
    ui::GTestResponder responder;
    ItemsTable items;
    // The table starts with 3 tags; 4 to 100 adds 97 and LATE is the 101st. LATE orders by NAME,
    // yet a double click on NAME must neither use it nor build a temporary index, and must show
    // nothing.
    for (int n = 4; n <= 100; ++n)
        items.table()->index_on(test_tables::tag_on("CITY", ("T" + std::to_string(n)).c_str()));
    items.table()->index_on(test_tables::tag_on("NAME", "LATE"));
    items.table()->set_order("");
    ASSERT_EQ(items.table()->tags().size(), 101u);
    Browser browser(items);
    browser.header(NAME)->DblClick(rt::Value("SGL"));
    EXPECT_EQ(items.table()->order(), "");
    EXPECT_TRUE(responder.seen(ui::DialogKind::Box).empty());
    EXPECT_TRUE(responder.seen(ui::DialogKind::Wait).empty());
    EXPECT_EQ(browser.form->get_property("p_indexexpr").as_text(), "");
}

TEST_F(BrowserHeader, TheMenuDisablesBarsByFieldTypeAndOrder) {
    // The "\\<" marks the letter that picks a bar by key.
    const std::vector<std::string> prompts{
        "\\<Spalte indizieren", "\\<Spalte zum Index hinzufügen", "\\<Wert suchen (Wertanfang)",
        "\\<Wert Suchen (beliebige Position)", "\\<Gehe zu Satz Nr."};
    // enabled follows the order of prompts. Indexing is off for memo and general fields. Adding
    // also needs an order that this column does not already make up; "city" against CITY shows
    // that case is ignored. The two searches are off for a general field, and going to a record
    // stays on throughout.
    struct MenuCase {
        const char* name;
        Field column;
        const char* order;  // p_indexexpr
        std::vector<bool> enabled;
    } const cases[] = {
        {"text, unordered", NAME, "", {true, false, true, true, true}},
        {"text, ordered by another", NAME, "CITY", {true, true, true, true, true}},
        {"text, ordered by this column", CITY, "city", {true, false, true, true, true}},
        {"number, ordered by another", NUM, "CITY", {true, true, true, true, true}},
        {"memo, ordered by another", NOTE, "CITY", {false, false, true, true, true}},
        {"general, ordered by another", PIC, "CITY", {false, false, false, false, true}},
    };
    ItemsTable items;
    Browser browser(items);
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        browser.form->set_property("p_indexexpr", rt::Value(c.order));
        ui::GTestResponder responder;
        // 0 chooses no bar, so the menu closes without an action; popheader being empty after the
        // loop confirms it for all six cases.
        responder.expect_popup(std::nullopt, prompts).answer(0);
        browser.header(c.column)->right_click();
        responder.verify();
        const auto popups = responder.seen(ui::DialogKind::Popup);
        ASSERT_EQ(popups.size(), 1u);
        std::vector<bool> enabled;
        for (const auto& bar : popups[0].bars) enabled.push_back(bar.enabled);
        EXPECT_EQ(enabled, c.enabled);
    }
    EXPECT_TRUE(browser.popheader.empty());
}

// The browser is told the column and the action first, then the header acts itself: index orders
// by CITY, adding to NUM is refused because the types differ, and for the other two the order
// stays empty.
TEST_F(BrowserHeader, AChosenBarCallsTheBrowserThenOrdersOrRefreshes) {
    struct ChoiceCase {
        const char* name;
        int bar;
        const char* start_tag;
        const char* popheader;
        const char* order_after;
    } const cases[] = {
        {"index", 1, "", "items.CITY INDEX", "CITY"},
        {"add to the index", 2, "NUM", "items.CITY ADD_TO_INDEX", "NUM"},
        {"locate", 3, "", "items.CITY LOCATE", ""},
        {"go to", 5, "", "items.CITY GOTO", ""},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItemsTable items;
        Browser browser(items);
        order_by(items, browser, c.start_tag);
        ui::GTestResponder responder;
        responder.expect_popup().answer(c.bar);
        // The box proves that the header really tried to add the column, as the order stays NUM in
        // either event.
        if (c.bar == 2)
            responder.expect_box("Unable to Index on Dissimilar Field Types.", 4096,
                                 "Compound Index Creation Error", 20000);
        browser.header(CITY)->right_click();
        responder.verify();
        EXPECT_EQ(browser.popheader, std::vector<std::string>{c.popheader});
        EXPECT_EQ(items.table()->order(), std::string(c.order_after));
        // lcselection must not remain as a variable once the choice has been dealt with.
        EXPECT_FALSE(rt::variables().exists("lcselection"));
    }
}

}  // namespace
