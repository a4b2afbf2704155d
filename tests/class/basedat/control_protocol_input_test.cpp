// The input controls' share of the protocol, on an entry control that
// chooses its variant: Valid with its cancel and field-rule tests and the
// change marking, the comparisons of ischanged, AnyChange with the value
// assignment flag, and the empty marking.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"
#include "proclib/host_objects.h"
#include "tests/class/basedat/counting_control.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::CancelTest;
using basedat::ChangeComparison;
using basedat::InputTraits;
using basedat::MarkTarget;

using test_controls::press;

// A text box whose traits are chosen per test. The settable answer of the validation hook and the
// counters validations and changes come from the Counting base.
class Entry : public test_controls::Counting<basedat::input_control<ui::TextBox>> {
public:
    explicit Entry(InputTraits traits) : Counting(basedat::ControlTraits{}, traits) {}
};

// Valid looks at two things outside the control, the last key pressed and the place of the
// pointer, so the fixture holds a real shown form with a cancel button and sets both on purpose.
class InputProtocol : public ::testing::Test {
protected:
    void SetUp() override {
        // An ordinary key replaces an Escape that may be left as the last key from an earlier
        // test; otherwise valid would take it for a cancel.
        press('a', Qt::Key_A, "a");
        form = ui::create_form<test_forms::PlainForm>("frmInput");
        form->move(20, 20, 400, 300);
        cancel = form->add_object<basedat::jcommandbutton>("cmdCancel");
        cancel->move(300, 250, 80, 25);
        // This property, not the button's name, makes it the cancel button for the pointer test.
        cancel->set_property("lCancel", rt::Value(true));
        form->show(0);
    }
    void TearDown() override {
        // Leaves a harmless last key for the tests that follow.
        press('a', Qt::Key_A, "a");
        proclib::host::remove_all();
        form->release();
    }
    // Names count up from Entry1 within a test, and TheMarkingTarget depends on that. The control
    // belongs to the form, so the pointer is good until the form is released.
    Entry* entry(InputTraits traits) {
        auto* e = form->add_object<Entry>("Entry" + std::to_string(++made), traits);
        e->move(10, 10, 100, 20);
        return e;
    }
    // The point (10, 10) is relative to the button and lies inside its 80 by 25.
    void point_at_cancel() { QCursor::setPos(cancel->widget()->mapToGlobal(QPoint(10, 10))); }
    // The point (200, 150) in the form is clear of the entry, which ends at 110 by 30, and of the
    // button, which begins at 300 by 250.
    void point_elsewhere() { QCursor::setPos(form->widget()->mapToGlobal(QPoint(200, 150))); }
    bool changed_flag() { return form->get_property("lischanged").as_logical(); }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
    basedat::jcommandbutton* cancel = nullptr;
    int made = 0;
};

TEST_F(InputProtocol, ValidTestsCancelAndFieldRuleBeforeTheHook) {
    // answer is what the hook will return and result what valid must return. Where the two differ,
    // valid decided without asking the hook, and validations is then 0.
    struct Case {
        const char* what;
        CancelTest cancel;
        bool escape, over_cancel, rule_failed;
        rt::Value answer;
        rt::Value result;
        int validations;
        bool marked;
    };
    // Escape gives true without validation. The cancel button under the pointer does the same, but
    // only for the variant that tests for it. A failed field rule gives 0. Otherwise the hook's
    // answer is passed on: true and 2 mark the change, false and 0 do not.
    const std::vector<Case> cases = {
        {"validated change", CancelTest::Escape, false, false, false, rt::Value(true),
         rt::Value(true), 1, true},
        {"escape", CancelTest::Escape, true, false, false, rt::Value(true), rt::Value(true), 0,
         false},
        {"lCancel, escape only", CancelTest::Escape, false, true, false, rt::Value(true),
         rt::Value(true), 1, true},
        {"lCancel", CancelTest::EscapeOrCancelButton, false, true, false, rt::Value(false),
         rt::Value(true), 0, false},
        {"pointer elsewhere", CancelTest::EscapeOrCancelButton, false, false, false, rt::Value(2),
         rt::Value(2), 1, true},
        {"field rule", CancelTest::Escape, false, false, true, rt::Value(true), rt::Value(0), 0,
         false},
        {"hook refuses", CancelTest::Escape, false, false, false, rt::Value(false),
         rt::Value(false), 1, false},
        {"hook keeps silently", CancelTest::Escape, false, false, false, rt::Value(0), rt::Value(0),
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one form, so its flags are set anew for each.
        form->set_property("lischanged", rt::Value(false));
        form->set_property("lfieldrulefailed", rt::Value(c.rule_failed));
        Entry* e = entry(InputTraits{.cancel = c.cancel});
        e->set_property("lmarkchange", rt::Value(true));
        // The old and the new value differ in every case and marking is switched on, so a flag
        // that stays false is due to the outcome of valid and not to a missing change.
        e->set_property("xoldvalue", rt::Value("alt"));
        e->set_value(rt::Value("neu"));
        e->answer = c.answer;
        if (c.escape) press(27, Qt::Key_Escape, "");
        if (c.over_cancel)
            point_at_cancel();
        else
            point_elsewhere();
        rt::Value r = e->valid();
        // Without this the Escape of one case would still be the last key in the next.
        press('a', Qt::Key_A, "a");
        EXPECT_EQ(rt::canonical_text(r), rt::canonical_text(c.result));
        EXPECT_EQ(e->validations, c.validations);
        EXPECT_EQ(changed_flag(), c.marked);
        // The flag of the failed rule is used up by valid; left set, it would block the next
        // validation too.
        EXPECT_FALSE(form->get_property("lfieldrulefailed").as_logical());
    }
}

TEST_F(InputProtocol, NoMarkingWithoutAChangeOrWithoutLmarkchange) {
    Entry* e = entry(InputTraits{});
    e->set_value(rt::Value("gleich"));
    // Focus stores "gleich" as the old value, so the valid that follows finds no change.
    e->got_focus();
    e->set_property("lmarkchange", rt::Value(true));
    e->valid();
    EXPECT_FALSE(changed_flag());
    e->set_value(rt::Value("anders"));
    e->set_property("lmarkchange", rt::Value(false));
    e->valid();
    EXPECT_FALSE(changed_flag());
    e->set_property("lmarkchange", rt::Value(true));
    // The change is still found here because the valid before it, with marking off, did not take
    // "anders" over as the old value.
    e->valid();
    EXPECT_TRUE(changed_flag());
}

TEST_F(InputProtocol, TheComparisonOfIschanged) {
    struct Case {
        ChangeComparison comparison;
        rt::Value old, now;
        bool changed;
    };
    // Plain takes "abc" and "ab" as equal, since the old text begins with the new one. Exact also
    // tells "ab " from "ab". TrimmedText ignores blanks at the end but sees a missing letter. Two
    // empty values count as unchanged.
    const std::vector<Case> cases = {
        {ChangeComparison::Plain, rt::Value("abc"), rt::Value("ab"), false},
        {ChangeComparison::Plain, rt::Value(1), rt::Value(2), true},
        {ChangeComparison::Plain, rt::Value(false), rt::Value(false), false},
        {ChangeComparison::Plain, rt::Value(), rt::Value(), false},
        {ChangeComparison::Exact, rt::Value("abc"), rt::Value("ab"), true},
        {ChangeComparison::Exact, rt::Value("ab "), rt::Value("ab"), true},
        {ChangeComparison::Exact, rt::Value("ab"), rt::Value("ab"), false},
        {ChangeComparison::TrimmedText, rt::Value("ab  "), rt::Value("ab"), false},
        {ChangeComparison::TrimmedText, rt::Value("abc"), rt::Value("ab"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::canonical_text(c.old) + " / " + rt::canonical_text(c.now));
        Entry* e = entry(InputTraits{.comparison = c.comparison});
        e->set_value(c.now);
        e->set_property("xoldvalue", c.old);
        EXPECT_EQ(e->ischanged(), c.changed);
    }
}

TEST_F(InputProtocol, GotFocusKeepsTheValue) {
    Entry* e = entry(InputTraits{});
    e->set_value(rt::Value("Start"));
    // Before the first focus the old value is a logical false, not an empty text.
    EXPECT_FALSE(e->get_property("xoldvalue").as_logical());
    e->got_focus();
    EXPECT_EQ(e->get_property("xoldvalue").as_text(), "Start");
}

// The flag cmarkchngvar names: a form property, one of the control, a
// public variable, a property of a host object; one that is no logical, or
// missing, is left alone. The form-flag variant never reads the name.
TEST_F(InputProtocol, TheMarkingTarget) {
    rt::variables().declare_public("glgeaendert", rt::Value(false));
    rt::variables().declare_public("gntext", rt::Value(3));
    auto app = std::make_shared<proclib::HostObject>("oapp");
    app->add_property("ldirty", rt::Value(false));
    proclib::host::install("oapp", app);
    // read fetches the flag after the call, wherever the name leads, and expected is what it must
    // hold then.
    struct Case {
        std::string name;
        std::function<rt::Value()> read;
        rt::Value expected;
    };
    // As the first control made in this test it is called Entry1, the name that one of the cases
    // looks up through the form.
    Entry* e = entry(InputTraits{});
    e->add_property("lmine", rt::Value(false));
    // A path with a missing part sets nothing, not even a property of the same name on the
    // control. The number in gntext stays 3, and glmissing must not be created, so its case reads
    // whether the variable exists.
    const std::vector<Case> cases = {
        {"thisform.lischanged", [&] { return form->get_property("lischanged"); }, rt::Value(true)},
        {"this.lmine", [&] { return e->get_property("lmine"); }, rt::Value(true)},
        {"thisform.Entry1.lmine", [&] { return e->get_property("lmine"); }, rt::Value(true)},
        {"thisform.Missing.lmine", [&] { return e->get_property("lmine"); }, rt::Value(false)},
        {"glgeaendert", [] { return *rt::variables().get("glgeaendert"); }, rt::Value(true)},
        {"m.glgeaendert", [] { return *rt::variables().get("glgeaendert"); }, rt::Value(true)},
        {"oapp.ldirty", [&] { return app->get_property("ldirty"); }, rt::Value(true)},
        {"gntext", [] { return *rt::variables().get("gntext"); }, rt::Value(3)},
        {"glmissing", [] { return rt::Value(rt::variables().exists("glmissing")); },
         rt::Value(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All targets are cleared before each name, so a true can only come from the name under
        // test.
        form->set_property("lischanged", rt::Value(false));
        e->set_property("lmine", rt::Value(false));
        rt::variables().set("glgeaendert", rt::Value(false));
        app->set_property("ldirty", rt::Value(false));
        basedat::protocol::set_named_flag(*e, c.name);
        EXPECT_EQ(rt::canonical_text(c.read()), rt::canonical_text(c.expected));
    }
    Entry* forms = entry(InputTraits{.mark_target = MarkTarget::FormsFlag});
    forms->set_property("cmarkchngvar", rt::Value("glgeaendert"));
    forms->set_property("lmarkchange", rt::Value(true));
    // This entry never had the focus, so its old value is still false and "x" counts as a change.
    forms->set_value(rt::Value("x"));
    rt::variables().set("glgeaendert", rt::Value(false));
    form->set_property("lischanged", rt::Value(false));
    forms->valid();
    EXPECT_TRUE(changed_flag());
    // The control names this variable in cmarkchngvar, yet just the form's own flag was set.
    EXPECT_FALSE(rt::variables().get("glgeaendert")->as_logical());
    // TearDown removes host objects but not public variables.
    rt::variables().release("glgeaendert");
    rt::variables().release("gntext");
}

TEST_F(InputProtocol, AnyChangeOnEveryChangeButWhileTheValueIsAssigned) {
    Entry* plain = entry(InputTraits{});
    plain->interactive_change();
    plain->set_value(rt::Value("code"));
    // One change came from the user's side and one from code; without the guard both count.
    EXPECT_EQ(plain->changes, 2);
    // The property exists only for the variant that asks for the flag.
    EXPECT_FALSE(plain->has_property("lisvalueasign"));

    Entry* guarded = entry(InputTraits{.value_assign_flag = true});
    guarded->set_property("lisvalueasign", rt::Value(true));
    guarded->set_value(rt::Value("code"));
    guarded->interactive_change();
    // While the flag is set, the assignment by code is passed over but the interactive change
    // still counts, so the total is 1 and not 2.
    EXPECT_EQ(guarded->changes, 1);
    guarded->set_property("lisvalueasign", rt::Value(false));
    guarded->set_value(rt::Value("again"));
    // With the flag down again, an assignment by code counts as before.
    EXPECT_EQ(guarded->changes, 2);
}

TEST_F(InputProtocol, JudgingAValueEmpty) {
    struct Case {
        rt::Value value;
        std::string unknown, missing;
        bool only_blank, empty;
    };
    // unknown goes to cunbekannt and missing to cfehlwert. The unknown value is not empty, even
    // where it is 0; the missing value is empty, even where it is 99. Otherwise blanks, 0 and
    // false are empty, and lmarkonlyblank takes 0 out of that. A value without content, as in the
    // last case, is not judged empty. Numbers are matched against the text of the settings.
    const std::vector<Case> cases = {
        {rt::Value("   "), "", "", false, true},    {rt::Value("x"), "", "", false, false},
        {rt::Value("?"), "?", "", false, false},    {rt::Value("-"), "", "-", false, true},
        {rt::Value("   "), "   ", "", false, true},  // an empty cunbekannt counts for nothing
        {rt::Value(0), "", "", false, true},        {rt::Value(0), "", "", true, false},
        {rt::Value(9), "9", "", false, false},      {rt::Value(0), "0", "", false, false},
        {rt::Value(99), "", "99", false, true},     {rt::Value(5), "", "", false, false},
        {rt::Value(false), "", "", false, true},    {rt::Value(), "", "", false, false},
    };
    // One control serves all cases, since the value to judge is passed in and the settings are
    // written anew each time.
    Entry* e = entry(InputTraits{.classified_empty = true});
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::canonical_text(c.value) + " [" + c.unknown + "|" + c.missing + "]");
        e->set_property("cunbekannt", rt::Value(c.unknown));
        e->set_property("cfehlwert", rt::Value(c.missing));
        e->set_property("lmarkonlyblank", rt::Value(c.only_blank));
        EXPECT_EQ(basedat::protocol::judged_empty(*e, c.value), c.empty);
    }
}

TEST_F(InputProtocol, SetbackcolorPaintsOnlyOnceInitialised) {
    Entry* e = entry(InputTraits{.empty_marking = true, .classified_empty = true});
    EXPECT_EQ(e->get_property("nemptybackcolor").as_number(), 12171775);
    EXPECT_EQ(e->get_property("norigcolor").as_number(), 16777215);
    e->set_property("lmarkempty", rt::Value(true));
    e->set_value(rt::Value(""));
    // A colour that is neither the marking nor the original one, so that any painting would show.
    e->set(ui::Prop::BackColor, rt::Value(255.0));
    e->setbackcolor();
    // The value is empty and marking is on, but linitdone is not set yet, so the colour must stay.
    EXPECT_EQ(e->number(ui::Prop::BackColor), 255);
    e->set_property("linitdone", rt::Value(true));
    e->setbackcolor();
    EXPECT_EQ(e->number(ui::Prop::BackColor), 12171775);
    e->set_value(rt::Value("voll"));
    e->setbackcolor();
    // A filled value brings back norigcolor, not the 255 that was set before the marking.
    EXPECT_EQ(e->number(ui::Prop::BackColor), 16777215);
    e->set_property("cfehlwert", rt::Value("voll"));
    e->setbackcolor();
    // The same text now equals the missing value, so it is marked although it is not blank.
    EXPECT_EQ(e->number(ui::Prop::BackColor), 12171775);
    e->set_property("lmarkempty", rt::Value(false));
    e->setbackcolor();
    // Switching the marking off does not just stop the painting; the next call also restores the
    // original colour.
    EXPECT_EQ(e->number(ui::Prop::BackColor), 16777215);
}

}  // namespace
