// The test responder: what it records, how it answers, and what it reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using ui::DialogKind;
using ui::DialogRequest;

// Sets up four expectations and then makes seven requests. The wait window, its clearing and the
// editor need no expectation, yet they are recorded in order among the others, which is why the
// indexes below run from 0 to 6.
TEST(TestResponder, RecordsEveryRequestAndAnswersFromTheQueue) {
    ui::GTestResponder r;
    r.expect_box("Datei fehlt", 4144, "Tavolix", 20000).answer(1);
    // Title and time-out are not given here, so the "x" and 5 passed below are accepted unchecked.
    // A box that times out returns -1.
    r.expect_box("Weiter?", 4132).time_out();
    r.expect_open_file("DBF", "Tabelle", "Reparieren").answer("/daten/kunden.dbf");
    r.expect_save_file("Sichern", "kunden.txt", "txt");  // cancelled: the empty text

    EXPECT_EQ(ui::message_box("Datei fehlt", 4144, "Tavolix", 20000), 1);
    ui::wait_window("DatenSatz: 10");
    EXPECT_EQ(ui::message_box("Weiter?", 4132, "x", 5), -1);
    EXPECT_EQ(ui::get_file({"DBF", "Tabelle", "Reparieren", ""}), "/daten/kunden.dbf");
    EXPECT_EQ(ui::put_file({"Sichern", "kunden.txt", "txt", ""}), "");
    ui::clear_wait_window();
    EXPECT_EQ(ui::open_editor("LogRepair3.txt"), nullptr);  // recorded, not shown

    EXPECT_TRUE(r.verify());
    EXPECT_EQ(r.texts(DialogKind::Box), (std::vector<std::string>{"Datei fehlt", "Weiter?"}));
    EXPECT_EQ(r.texts(DialogKind::Wait), (std::vector<std::string>{"DatenSatz: 10"}));
    ASSERT_EQ(r.seen().size(), 7u);
    // The whole record is compared, so the fields not named must hold their defaults; a wait
    // window without a time is recorded with a time-out of -1.
    EXPECT_EQ(r.seen()[1],
              (DialogRequest{.kind = DialogKind::Wait, .text = "DatenSatz: 10", .timeout_ms = -1}));
    EXPECT_EQ(r.seen()[5].kind, DialogKind::WaitClear);
    EXPECT_EQ(r.seen()[6], (DialogRequest{.kind = DialogKind::Editor,
                                          .text = "LogRepair3.txt",
                                          .title = "LogRepair3.txt"}));
}

TEST(TestResponder, PopupIsAnsweredWithABarNumber) {
    std::vector<std::string> ran;
    ui::Popup p("kontext");
    // Bars are numbered from 1 in the order they are added, separators included, which makes the
    // last one number 4.
    p.add_bar("\\<Neu", [&] { ran.push_back("neu"); });
    p.add_bar("\\-");
    p.add_bar("Gesperrt", [&] { ran.push_back("gesperrt"); }, false);
    p.add_bar("\\<Ende", [&] { ran.push_back("ende"); }, true, true);
    {
        // Lives only in this block. The last show_at of the test then finds no responder and
        // returns 0.
        ui::GTestResponder r;
        r.expect_popup("kontext", std::vector<std::string>{"\\<Neu", "\\-", "Gesperrt", "\\<Ende"})
            .answer(4);
        // With neither name nor bars given, the expectation fits this popup as it is and only
        // supplies the answer.
        r.expect_popup().answer(3);  // a disabled bar: nothing chosen
        r.expect_popup().answer(2);  // a separator: nothing chosen
        EXPECT_EQ(p.show_at(0, 0), 4);
        EXPECT_EQ(p.show_at(0, 0), 0);
        EXPECT_EQ(p.show_at(0, 0), 0);
        // Gives a bar's action that might still be waiting in the event queue its chance to run
        // before the list is compared.
        ui::process_events();
        ASSERT_EQ(r.seen(DialogKind::Popup).size(), 3u);
        EXPECT_EQ(r.seen(DialogKind::Popup)[0].bars[3], (ui::PopupBar{"\\<Ende", true, true}));
        EXPECT_FALSE(r.seen(DialogKind::Popup)[0].bars[2].enabled);
    }
    // Only the first answer ran an action; the disabled bar has one too, and it must not have run.
    EXPECT_EQ(ran, std::vector<std::string>{"ende"});
    EXPECT_EQ(p.show_at(0, 0), 0);  // no display: dismissed
}

TEST(TestResponder, CallbackAnswersWhatNoExpectationCovers) {
    ui::GTestResponder r;
    r.expect_box("Erste");  // only the text is checked
    // One answer carries a number and a text: the boxes return the number and the file dialog the
    // text.
    r.answer_with([](const DialogRequest& q) {
        return ui::DialogAnswer{q.type == 4 ? 7 : 1, q.kind == DialogKind::OpenFile ? "a.dbf" : ""};
    });
    // The callback would answer 1 here, since 260 is not 4. The 7 therefore shows that a box
    // covered by an expectation without an answer never gets that far.
    EXPECT_EQ(ui::message_box("Erste", 4 + 256), 7);  // the default of the box itself
    EXPECT_EQ(ui::message_box("Zweite", 4), 7);
    EXPECT_EQ(ui::message_box("Dritte", 0), 1);
    EXPECT_EQ(ui::get_file(), "a.dbf");
}

// A case acts on the responder in run and lists the exact messages it must cause, in order.
struct ProblemCase {
    const char* name;
    std::function<void(ui::TestResponder&)> run;
    std::vector<std::string> problems;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class Problems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(Problems, AreReportedToTheSinkWithTheirDetails) {
    // Declared outside the block because the sink still adds to it while the responder is being
    // destroyed.
    std::vector<std::string> sunk;
    {
        // This sink only collects the messages, so a reported problem becomes data to compare and
        // the cases can cause problems on purpose.
        ui::TestResponder r([&](const std::string& p) { sunk.push_back(p); });
        GetParam().run(r);
    }  // the destructor verifies
    EXPECT_EQ(sunk, GetParam().problems);
}

// The cases cover requests nobody expected, requests that differ from what was expected, an
// expectation never met, and the kinds of request that need none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Problems,
    ::testing::Values(
        ProblemCase{"UnexpectedBoxGetsItsDefault",
                    [](ui::TestResponder&) {
                        // The box returns its own default, 7, and the message gives the type as
                        // the sum, 260.
                        EXPECT_EQ(ui::message_box("Wirklich?", 4 + 256, "Frage", 100), 7);
                    },
                    {"unexpected box \"Wirklich?\", type 260, title \"Frage\", time-out 100"}},
        ProblemCase{
            "UnexpectedFileDialogIsCancelled",
            [](ui::TestResponder&) {
                EXPECT_EQ(ui::get_file({"DBF", "Tabelle", "", ""}), "");
            },
            {"unexpected open-file dialog \"Tabelle\", filter \"DBF\", button \"\", title \"\""}},
        ProblemCase{"WrongFieldsAreNamed",
                    [](ui::TestResponder& r) {
                        // The type and the time-out differ but the title agrees, so one message
                        // names just those two fields. The prepared answer 1 is returned all the
                        // same.
                        r.expect_box("Fehler", 4144, "Tavolix", 0).answer(1);
                        EXPECT_EQ(ui::message_box("Fehler", 4112, "Tavolix", 2000), 1);
                    },
                    {"box \"Fehler\", type 4112, title \"Tavolix\", time-out 2000: type 4112 "
                     "instead of 4144; time-out 2000 instead of 0"}},
        ProblemCase{"ExpectationNotMet",
                    [](ui::TestResponder& r) { r.expect_box("Nie gezeigt"); },
                    {"expected box \"Nie gezeigt\" was not shown"}},
        ProblemCase{"UnexpectedPopupIsDismissed",
                    [](ui::TestResponder&) {
                        ui::Popup p("kontext");
                        p.add_bar("\\<Kopieren");
                        EXPECT_EQ(p.show_at(0, 0), 0);
                    },
                    {"unexpected popup \"kontext\", bars [\"\\<Kopieren\"]"}},
        ProblemCase{"WrongPopupBarsAreNamed",
                    [](ui::TestResponder& r) {
                        // Here too the mismatch is reported while the answer still chooses bar 1.
                        r.expect_popup("kontext", std::vector<std::string>{"Neu"}).answer(1);
                        ui::Popup p("kontext");
                        p.add_bar("Alt");
                        EXPECT_EQ(p.show_at(0, 0), 1);
                    },
                    {"popup \"kontext\", bars [\"Alt\"]: bars [\"Alt\"] instead of [\"Neu\"]"}},
        ProblemCase{"WaitWindowsAndWindowsNeedNoExpectation",
                    [](ui::TestResponder&) {
                        // Neither call has an expectation, and the list of problems must stay
                        // empty.
                        ui::wait_window("Alias fehlt", {.seconds = 0.0});
                        ui::open_editor("a.txt");
                    },
                    {}}),
    test_cases::by_name);

}  // namespace
