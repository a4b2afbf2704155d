// warte, WartUpdate and wartweg: which wait form owarte holds after a run of
// calls, its description and progress, and the service mode.
#include "proclib/wait_object.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/variables.h"
#include "platform/ui/main_window.h"
#include "proclib/wait_forms.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// One step of a test case, kept as data so that a case can be printed and replayed. The meaning of
// a, b and c depends on the kind: title, top level and thermometer for Warte, percentage and text
// for Update, nothing for Weg.
struct Call {
    enum Kind { Warte, Update, Weg } kind;
    Value a{}, b{}, c{};
};

void PrintTo(const Call& c, std::ostream* os) {
    test_cases::print_fields(os, c.kind, c.a, c.b, c.c);
}

Call warte(Value title, bool toplevel = false, bool thermometer = false) {
    return {Call::Warte, title, toplevel, thermometer};
}
Call update(Value percent, Value text) {
    return {Call::Update, percent, text};
}
const Call weg{Call::Weg};

struct WaitCase {
    const char* name;
    bool service;
    std::vector<Call> calls;
    std::string held_class;  // of the form owarte holds; "" none
    std::string description;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.service, c.calls, c.held_class, c.description);
}

// A released form can still be in the main window's list, so it is skipped here. The pointers own
// nothing and are meant for use before the next call that may replace a form.
std::vector<proclib::WaitForm*> open_wait_forms() {
    std::vector<proclib::WaitForm*> found;
    for (const auto& f : ui::main_window().forms())
        if (auto* w = dynamic_cast<proclib::WaitForm*>(f.get()); w && !w->released())
            found.push_back(w);
    return found;
}

// Gives null when owarte is missing, holds no object, holds a null, or holds an object that is no
// wait form, so a test can tell "no form" without an error.
proclib::WaitForm* held() {
    const auto v = rt::variables().get("owarte");
    if (!v || v->kind() != rt::Kind::Object || v->is_null()) return nullptr;
    return dynamic_cast<proclib::WaitForm*>(v->as_object().get());
}

class WaitObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::main_window().add_property("lIsService", false);
        ui::main_window().set_property("lIsService", false);
    }
    // owarte is public and outlives the test, so a form left open would be reused by the next one.
    // wartweg may also be called when nothing is open.
    void TearDown() override {
        proclib::wartweg();
        ui::main_window().set_property("lIsService", false);
    }
};

// Uses WithParamInterface because the base already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class WaitCases : public WaitObjectTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitCases, LeaveOneFormOfTheLastKindWithTheLastText) {
    const WaitCase& c = GetParam();
    // Must come before the calls and after SetUp, which has switched the mode off.
    ui::main_window().set_property("lIsService", c.service);
    for (const Call& call : c.calls) {
        switch (call.kind) {
            case Call::Warte:
                proclib::warte(call.a, call.b, call.c);
                break;
            case Call::Update:
                proclib::WartUpdate(call.a, call.b);
                break;
            case Call::Weg:
                proclib::wartweg();
                break;
        }
    }
    proclib::WaitForm* form = held();
    if (c.held_class.empty()) {
        EXPECT_EQ(form, nullptr);
        // The variable itself has to be gone, not merely empty, and no form may remain open
        // without an owner in owarte.
        EXPECT_FALSE(rt::variables().exists("owarte"));
        EXPECT_TRUE(open_wait_forms().empty());
        return;
    }
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(rt::variables().is_public("owarte"));
    EXPECT_EQ(form->class_chain().front(), c.held_class);
    // Exactly one form is open and it is the held one, so a form of another kind must have been
    // released when it was replaced.
    EXPECT_EQ(open_wait_forms(), std::vector<proclib::WaitForm*>{form});
    EXPECT_TRUE(form->visible());
    // The thermometer flag belongs to one of the three classes, so it is checked against the class
    // name and needs no field in the case.
    EXPECT_EQ(form->get_property("lthermometer").as_logical(), c.held_class == "jfrmwarteterm");
    EXPECT_EQ(form->get_property("cbeschreibung").as_text(), c.description);
    EXPECT_EQ(form->member("Beschreibung")->value().as_text(), c.description);
}

// The thermometer outweighs top level: with both set the class is jfrmwarteterm. An open form is
// replaced when the thermometer flag differs and reused otherwise, so warte("A") followed by
// warte("B", true) stays a jfrmwarte with the new text. An update changes an open form but does
// not create one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitCases,
    ::testing::Values(
        WaitCase{"Plain", false, {warte("Lese Daten")}, "jfrmwarte", "Lese Daten"},
        WaitCase{"TopLevel", false, {warte("A", true)}, "jfrmwartetop", "A"},
        WaitCase{"Progress", false, {warte("A", true, true)}, "jfrmwarteterm", "A"},
        WaitCase{"ProgressTwiceKeepsOne",
                 false,
                 {warte("A", false, true), warte("B", false, true)},
                 "jfrmwarteterm",
                 "B"},
        WaitCase{
            "OtherKindReplaces", false, {warte("A", false, true), warte("B")}, "jfrmwarte", "B"},
        WaitCase{
            "ReuseLooksNotAtTopLevel", false, {warte("A"), warte("B", true)}, "jfrmwarte", "B"},
        WaitCase{"UpdateSetsTheText",
                 false,
                 {warte("A", false, true), update(50, "B")},
                 "jfrmwarteterm",
                 "B"},
        WaitCase{"UpdateWithoutTextKeepsIt",
                 false,
                 {warte("A", false, true), update(50, Value())},
                 "jfrmwarteterm",
                 "A"},
        WaitCase{"PlainUpdateSetsTheText", false, {warte("A"), update(10, "B")}, "jfrmwarte", "B"},
        WaitCase{"UpdateWithoutForm", false, {update(10, "B")}, "", ""},
        WaitCase{"WartwegTwice", false, {warte("A", false, true), weg, weg}, "", ""},
        WaitCase{"WartwegWithoutForm", false, {weg}, "", ""},
        WaitCase{
            "ServiceModeShowsNothing", true, {warte("A", false, true), update(5, "B")}, "", ""}),
    test_cases::by_name);

TEST_F(WaitObjectTest, ASecondCallOfTheSameKindKeepsTheFormItself) {
    proclib::warte("Erst", false, true);
    proclib::WaitForm* first = held();
    proclib::warte("Dann", false, true);
    EXPECT_EQ(held(), first);
    proclib::warte("Anders");
    // first is only compared as an address here. The form behind it has been replaced, so it must
    // not be dereferenced any more.
    EXPECT_NE(held(), first);
    EXPECT_EQ(open_wait_forms().size(), 1u);
}

// The rows run in order on one form, and the last depends on the row before it: -5 sets the bar to
// 0, and the text "70" then leaves it there.
TEST_F(WaitObjectTest, TheBarFollowsThePercentageWithinItsFrame) {
    proclib::warte("Index", false, true);
    const proclib::WaitForm& form = *held();
    // The full bar is 2 narrower than its frame. With a frame of 202, 25 percent would give a
    // width of 50. Values beyond 0 to 100 are cut to that range.
    const double inner = form.member("Rahmen")->width() - 2;
    for (auto [percent, width, shown] : std::vector<std::tuple<Value, double, std::string>>{
             {Value(25), inner / 4, "25 %"},
             {Value(100.0), inner, "100 %"},
             {Value(130), inner, "100 %"},
             {Value(-5), 0, "0 %"},
             {Value("70"), 0, "0 %"}}) {  // a text is no percentage: the bar stays
        proclib::WartUpdate(percent, Value());
        EXPECT_DOUBLE_EQ(form.member("Balken")->width(), width) << rt::canonical_text(percent);
        EXPECT_EQ(form.member("Prozent")->caption(), shown) << rt::canonical_text(percent);
    }
}

TEST_F(WaitObjectTest, TheDescriptionShowsItsLineBreaks) {
    proclib::warte("Zeile 1\rZeile 2\r\nZeile 3");
    // A carriage return and a CR LF pair each become one line feed, so the pair does not show as
    // an empty line. The property keeps the text as passed.
    EXPECT_EQ(held()->member("Beschreibung")->caption(), "Zeile 1\nZeile 2\nZeile 3");
    EXPECT_EQ(held()->get_property("cbeschreibung").as_text(), "Zeile 1\rZeile 2\r\nZeile 3");
}

TEST_F(WaitObjectTest, WartwegLeavesAForeignValueAlone) {
    // owarte holds a logical here. wartweg must not remove a variable that holds no wait form,
    // while warte may overwrite it with its own.
    rt::variables().declare_public("owarte", Value(false));
    proclib::wartweg();
    EXPECT_TRUE(rt::variables().exists("owarte"));
    proclib::warte("A");
    EXPECT_NE(held(), nullptr);
}

}  // namespace
