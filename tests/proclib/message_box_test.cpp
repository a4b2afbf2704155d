// jMESSAGEBOX and mbox through the box responder: what is shown and what comes back.
#include "proclib/message_box.h"

#include <gtest/gtest.h>

#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "tests/proclib/box_recorder.h"
#include "tests/support/case_printing.h"

namespace {

using proclib::jMESSAGEBOX;
using proclib::mbox;
using rt::Value;
using ui::BoxRequest;

// Runs both box functions against a recorder instead of a real dialog. A test queues button
// numbers in rec.answers, makes the call, then compares the requests gathered in rec.boxes with
// the expected text, type, title and time-out. Service mode is a property of the main window,
// which set_service writes before the call.
class MessageBoxTest : public ::testing::Test {
protected:
    void set_service(Value flag) { ui::main_window().set_property("lIsService", flag); }
    proclib_test::BoxRecorder rec;
};

TEST_F(MessageBoxTest, ShowsTextTypeTitleAndTimeOutAndGivesTheAnswer) {
    rec.answers = {7};
    EXPECT_EQ(jMESSAGEBOX("Weiter?", 4132, "Frage", 10000), 7);
    EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{{"Weiter?", 4132, "Frage", 10000}}));
}

TEST_F(MessageBoxTest, EmptyArgumentsTakeTheirDefaults) {
    for (const Value& empty : {Value(), Value(false), Value(0), Value("")}) {
        // Cleared in each round, so that the comparison sees the box of this round alone.
        rec.boxes.clear();
        jMESSAGEBOX("x", empty, empty, empty);
        EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{{"x", 0, "", 0}}));
    }
}

TEST_F(MessageBoxTest, ATextThatIsNotATextShowsNothing) {
    // The result 0 is no button number, so a caller can tell that no box was shown. Numbers are
    // not turned into text.
    EXPECT_EQ(jMESSAGEBOX(42, 4144), 0);
    EXPECT_EQ(jMESSAGEBOX(Value()), 0);
    EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(MessageBoxTest, ServiceModeSilencesBothBoxes) {
    set_service(true);
    EXPECT_EQ(jMESSAGEBOX("Achtung", 4144, "T", 10000), 0);
    // With a type in letters the silent answer is the letter "X", where jMESSAGEBOX gives 0.
    EXPECT_EQ(mbox("Ja?", "JN").as_text(), "X");
    EXPECT_TRUE(rec.boxes.empty());
}

TEST_F(MessageBoxTest, OnlyALogicalTrueMeansServiceMode) {
    set_service("ja");
    // No answer is queued here, and the recorder then answers 1. A result of 1 thus proves that
    // the box was reached, where service mode would give 0.
    EXPECT_EQ(jMESSAGEBOX("a"), 1);
    set_service(1);
    EXPECT_EQ(jMESSAGEBOX("b"), 1);
    EXPECT_EQ(rec.boxes.size(), 2u);
}

// One call of mbox with its outcome. The kind of type decides the kind of result: letters are
// answered with a letter, numbers with a number.
struct MboxCase {
    Value type;
    int answer;       // what the box answers; -1 the time-out
    bool to_default;  // trettodefa
    int shown_type;
    Value result;
};

void PrintTo(const MboxCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.type, c.answer, c.to_default, c.shown_type, c.result);
}

class MboxTypes : public MessageBoxTest, public ::testing::WithParamInterface<MboxCase> {};

TEST_P(MboxTypes, ShowsTheTypeAndAnswersInTheCallersForm) {
    const MboxCase& c = GetParam();
    rec.answers = {c.answer};
    const Value got = mbox("Text", c.type, "Titel", 20000, c.to_default);
    // Stops the test when no box was recorded, since boxes[0] is read next.
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0], (BoxRequest{"Text", c.shown_type, "Titel", 20000}));
    // The kind is compared first: a text "1" in place of the number 1 would be wrong for the
    // caller even if the contents agreed.
    EXPECT_EQ(got.kind(), c.result.kind());
    if (c.result.is_text())
        EXPECT_EQ(got.as_text(), c.result.as_text());
    else
        EXPECT_EQ(got.as_number(), c.result.as_number());
}

// Traced for "JN?2": 4 for the buttons, 32 for the icon, 256 for the second button as default, and
// 4096, together 4388. On a time-out with to_default set the second button counts, hence "N";
// without it the result is "X". For numbers the same two outcomes are 7 for 4 + 256, and -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MboxTypes,
    ::testing::Values(
        // Letters: Yes/No with the question mark, No as default.
        MboxCase{"JN?2", -1, true, 4096 + 4 + 32 + 256, "N"},
        MboxCase{"JN?2", -1, false, 4096 + 4 + 32 + 256, "X"},
        MboxCase{"jn?2", 6, true, 4096 + 4 + 32 + 256, "J"},
        MboxCase{"WI", 5, false, 4096 + 2 + 64, "I"}, MboxCase{"W", 4, false, 4096 + 5, "W"},
        MboxCase{"oa!", 2, false, 4096 + 1 + 48, "A"},
        MboxCase{"YA3S", -1, true, 4096 + 3 + 16 + 512, "A"},  // third of Yes/No/Cancel
        MboxCase{"O?", -1, true, 4096 + 32, "O"},
        MboxCase{"R3", -1, true, 4096 + 5 + 512, "X"},  // Retry/Cancel has no third
        MboxCase{"", 1, false, 4096, "O"},
        // Numbers are taken apart and always shown system-modal.
        MboxCase{64, 1, false, 4096 + 64, 1}, MboxCase{4132, 7, false, 4132, 7},
        MboxCase{4144, 1, false, 4144, 1},       // an existing 4096 is not read as icons
        MboxCase{768, -1, true, 4096 + 256, 0},  // 256 replaces 512; OK has no second
        MboxCase{4 + 256, -1, true, 4096 + 4 + 256, 7},
        MboxCase{3 + 512 + 16, -1, false, 4096 + 3 + 512 + 16, -1}));

TEST_F(MessageBoxTest, MboxTrimsTextAndTitle) {
    // Type 0 is shown as 4096, and the omitted time-out as 0.
    mbox("  Hallo Welt  ", 0, "  Titel ");
    EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{{"Hallo Welt", 4096, "Titel", 0}}));
}

TEST_F(MessageBoxTest, MboxWithATextAloneShowsOkAndAnswersANumber) {
    // Without a type the title and the time-out are dropped too, although both are passed. The
    // answer is the number 1, whereas an empty text as type gives the letter "O".
    const Value got = mbox("Nur Text", Value(), "Titel", "lang");
    EXPECT_EQ(rec.boxes, (std::vector<BoxRequest>{{"Nur Text", 4096, "", 0}}));
    ASSERT_TRUE(got.is_numeric());
    EXPECT_EQ(got.as_number(), 1);
}

}  // namespace
