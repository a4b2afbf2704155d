// The framework's check boxes: their keys (Enter, Space, Ctrl+Enter), the
// validation and change marking, the focus rules, the sizing rule, and the
// empty marking of jcheckboxme. Escape and the cancel button are among the
// protocol's rows for every input class.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"
#include "proclib/safe_set_focus.h"
#include "tests/class/basedat/counting_control.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

using test_controls::press;
using Check = test_controls::Counting<basedat::jcheckbox>;
using CheckMe = test_controls::Counting<basedat::jcheckboxme>;

// A text box that notes the keys it receives.
class KeyLog : public ui::TextBox {
public:
    // Key codes in the order of arrival, so a test can check both which key came through and that
    // it came once.
    std::vector<int> keys;

protected:
    void on_key_press(int code, int) override { keys.push_back(code); }
};

// A key as the user types it on the widget.
void type(ui::Object& o, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
          const QString& text = {}) {
    // Goes straight to the object's widget, whether or not it has the focus, and sends no key
    // release. The handling is finished when this returns.
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(o.widget(), &down);
}

// The form is shown while still empty, and each test adds its boxes to the running form, so their
// initialisation is over by the time box() returns.
class CheckBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes an ordinary key the last one. An Escape left from an earlier test would let Valid
        // pass without validating.
        press('a', Qt::Key_A, "a");
        form = ui::create_form<test_forms::PlainForm>("frmCheck");
        form->move(20, 20, 400, 300);
        form->show(0);
    }
    void TearDown() override {
        press('a', Qt::Key_A, "a");
        form->release();
    }
    // The tab number sets both the tab order and the row, so boxes with different numbers do not
    // overlap: tab 2 is placed at y = 60. Without a template argument the counting jcheckbox is
    // created.
    template <class T = Check>
    T* box(const std::string& name, int tab) {
        auto* b = form->add_object<T>(name);
        b->set(ui::Prop::TabIndex, rt::Value(tab));
        b->move(10, 10 + 25.0 * tab, 100, 20);
        return b;
    }
    bool changed_flag() { return form->get_property("lischanged").as_logical(); }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
};

TEST_F(CheckBoxes, Defaults) {
    auto* b = box("Jcheckbox1", 1);
    EXPECT_EQ(b->caption(), "Check1");
    EXPECT_EQ(b->value().kind(), rt::Kind::Logical);
    EXPECT_FALSE(b->value().as_logical());
    EXPECT_TRUE(b->logical(ui::Prop::AutoSize));
    EXPECT_EQ(b->get_property("BackStyle").as_number(), 0);
    EXPECT_FALSE(b->get_property("xoldvalue").as_logical());
    EXPECT_FALSE(b->get_property("lmarkchange").as_logical());
    EXPECT_EQ(b->get_property("cmarkchngvar").as_text(), "thisform.lischanged");
    // Stays false on an added jcheckbox, while the jcheckboxme below has it true: only the derived
    // class's initialisation sets it.
    EXPECT_FALSE(b->get_property("linitdone").as_logical());
    EXPECT_FALSE(b->has_property("lmarkempty"));
    auto* me = box<CheckMe>("Jcheckboxme1", 2);
    EXPECT_EQ(me->class_chain()[0], "jcheckboxme");
    EXPECT_EQ(me->class_chain()[1], "jcheckbox");
    EXPECT_FALSE(me->get_property("lmarkempty").as_logical());
    EXPECT_EQ(me->get_property("nemptybackcolor").as_number(), 12171775);
    EXPECT_TRUE(me->get_property("linitdone").as_logical());
}

TEST_F(CheckBoxes, SpaceTogglesValidatesAndCountsAsAProgrammaticChange) {
    struct Case {
        rt::Value before, after;
    };
    // Numbers stay numbers and logicals stay logicals. Any ticked number goes to 0, so 2 becomes 0
    // and not 1, and a null stays null but is still validated and counted as a change.
    const std::vector<Case> cases = {
        {rt::Value(0), rt::Value(1)},
        {rt::Value(1), rt::Value(0)},
        {rt::Value(2), rt::Value(0)},
        {rt::Value(true), rt::Value(false)},
        {rt::Value(false), rt::Value(true)},
        {rt::Value::null(rt::Kind::Logical), rt::Value::null(rt::Kind::Logical)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::canonical_text(c.before));
        ++n;
        auto* b = box("Space" + std::to_string(n), n);
        b->set_value(c.before);
        // Discards whatever the starting value counted, so the 1 expected below belongs to the key
        // alone.
        b->changes = 0;
        ASSERT_TRUE(b->set_focus());
        type(*b, Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_EQ(rt::canonical_text(b->value()), rt::canonical_text(c.after));
        EXPECT_EQ(b->value().is_null(), c.after.is_null());
        EXPECT_EQ(b->validations, 1);
        EXPECT_EQ(b->changes, 1);
        // The focus has not left the box, so the validation counted above was started by the key
        // itself.
        EXPECT_EQ(form->active_control(), b);
    }
}

TEST_F(CheckBoxes, SpaceMarksTheFormAfterAValidatedChange) {
    auto* b = box("Jcheckbox1", 1);
    // Off by default; without it a validated change would leave the form's flag alone.
    b->set_property("lmarkchange", rt::Value(true));
    ASSERT_TRUE(b->set_focus());
    type(*b, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(changed_flag());
}

// A check box whose validation tries to move the focus on.
class FocusingCheck : public basedat::jcheckbox {
public:
    ui::Object* next = nullptr;
    std::vector<bool> moved;
    rt::Value Validation() override {
        // Notes whether the attempt succeeded; next has to be set before a key can start the
        // validation.
        moved.push_back(proclib::SafeSetFocus(next));
        return rt::Value(true);
    }
};

TEST_F(CheckBoxes, ValidationStartedBySpaceKeepsTheFocusFromSafeSetFocus) {
    auto* b = box<FocusingCheck>("chkFirst", 1);
    b->next = box("chkNext", 2);
    ASSERT_TRUE(b->set_focus());
    type(*b, Qt::Key_Space, Qt::NoModifier, " ");
    // Exactly one entry, and false: the validation ran once, and SafeSetFocus reported that it did
    // not move the focus.
    EXPECT_EQ(b->moved, std::vector<bool>{false});
    EXPECT_EQ(form->active_control(), b);
}

TEST_F(CheckBoxes, EnterChangesNothingAndKeepsTheFocus) {
    auto* a = box("A", 1);
    // Gives the focus somewhere to go, so that staying on A means something.
    box("B", 2);
    ASSERT_TRUE(a->set_focus());
    type(*a, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(form->active_control(), a);
    EXPECT_FALSE(a->value().as_logical());
    EXPECT_EQ(a->validations, 0);
}

// Ctrl+Enter travels along a row of framework check boxes until a control of
// another kind receives it.
TEST_F(CheckBoxes, CtrlEnterTravelsToTheNextControlOfAnotherKind) {
    auto* a = box("A", 1);
    auto* b = box("B", 2);
    auto* text = form->add_object<KeyLog>("Text1");
    text->set(ui::Prop::TabIndex, rt::Value(3));
    ASSERT_TRUE(a->set_focus());
    type(*a, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->active_control(), text);
    // The key passes from A over B to the text box, which receives it as code 10, the code of
    // Ctrl+Enter, and receives it only once.
    EXPECT_EQ(text->keys, std::vector<int>{10});
    EXPECT_EQ(a->validations, 1);  // leaving each box validates it
    EXPECT_EQ(b->validations, 1);
}

// On a form of framework check boxes only, the key stops where it set out.
TEST_F(CheckBoxes, CtrlEnterAmongCheckBoxesOnlyStopsWhereItSetOut) {
    auto* a = box("A", 1);
    box("B", 2);
    box("C", 3);
    ASSERT_TRUE(a->set_focus());
    // No control of another kind can take the key here, so the travel needs its own end: it goes
    // round and stops at A.
    type(*a, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->active_control(), a);
}

TEST_F(CheckBoxes, ValidationAndChangeMarking) {
    // One row per way through Valid: answer is what Validation returns, the three flags choose
    // what happens before the call, and the last two fields are the expected count and the form's
    // flag.
    struct Case {
        const char* what;
        rt::Value answer;
        bool change, escape, rule_failed;
        int validations;
        bool marked;
    };
    // Marking needs both a changed value and an accepting answer, for which 2 is as good as true.
    // An unchanged value is validated but not marked; Escape and a failed field rule skip the
    // validation altogether.
    const std::vector<Case> cases = {
        {"validated change", rt::Value(true), true, false, false, 1, true},
        {"result 2", rt::Value(2), true, false, false, 1, true},
        {"no change", rt::Value(true), false, false, false, 1, false},
        {"result 0", rt::Value(0), true, false, false, 1, false},
        {"result false", rt::Value(false), true, false, false, 1, false},
        {"escape", rt::Value(true), true, true, false, 0, false},
        {"field rule", rt::Value(true), true, false, true, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one form, so a mark left by the previous row would otherwise show up as
        // this row's result.
        form->set_property("lischanged", rt::Value(false));
        form->set_property("lfieldrulefailed", rt::Value(c.rule_failed));
        ++n;
        auto* b = box("V" + std::to_string(n), n);
        b->set_property("lmarkchange", rt::Value(true));
        b->answer = c.answer;
        // Called directly to store the old value that Valid compares with, so it has to come
        // before the change.
        b->got_focus();
        if (c.change) b->set_value(rt::Value(true));
        if (c.escape) press(27, Qt::Key_Escape, "");
        rt::Value r = b->valid();
        // Ends the effect of Escape at once, so that the later rows and the second Valid below are
        // not passed over.
        press('a', Qt::Key_A, "a");
        EXPECT_EQ(b->validations, c.validations);
        EXPECT_EQ(changed_flag(), c.marked);
        // Holds for every row: Valid clears the flag, so a failed rule blocks only one attempt.
        EXPECT_FALSE(form->get_property("lfieldrulefailed").as_logical());
        if (c.rule_failed) {
            // A failed rule answers 0 without validating. As the flag is now cleared, the second
            // call raises the count from 0 to 1.
            EXPECT_EQ(rt::canonical_text(r), "0");
            b->valid();  // the next attempt validates
            EXPECT_EQ(b->validations, 1);
        }
    }
}

TEST_F(CheckBoxes, TheMarkingTargets) {
    // Public, so that the check boxes can reach it by name; it is released at the end, as it would
    // otherwise outlive this test.
    rt::variables().declare_public("plgeaendert", rt::Value(false));
    auto* b = box("Jcheckbox1", 1);
    auto* me = box<CheckMe>("Jcheckboxme1", 2);
    // The two boxes have different types, so both are cast to the common base to share one loop.
    for (basedat::jcheckbox* c :
         {static_cast<basedat::jcheckbox*>(b), static_cast<basedat::jcheckbox*>(me)}) {
        c->set_property("lmarkchange", rt::Value(true));
        c->set_property("cmarkchngvar", rt::Value("plgeaendert"));
        c->got_focus();
        c->set_value(rt::Value(true));
    }
    // jcheckboxme goes first, while the variable is still false: it marks the form and ignores
    // cmarkchngvar. The form's flag is then reset, so the plain jcheckbox can be seen to mark the
    // variable only.
    me->valid();
    EXPECT_TRUE(changed_flag());
    EXPECT_FALSE(rt::variables().get("plgeaendert")->as_logical());
    form->set_property("lischanged", rt::Value(false));
    b->valid();
    EXPECT_TRUE(rt::variables().get("plgeaendert")->as_logical());
    EXPECT_FALSE(changed_flag());
    rt::variables().release("plgeaendert");
}

TEST_F(CheckBoxes, FocusKeepsTheValueAndIsRefusedInAReadOnlyColumn) {
    auto* b = box("Jcheckbox1", 1);
    b->set_value(rt::Value(true));
    ASSERT_TRUE(b->set_focus());
    // Receiving the focus stores the current value as the old one and leaves the value as it was.
    EXPECT_TRUE(b->get_property("xoldvalue").as_logical());

    auto* grid = form->add_object<ui::Grid>("grdList");
    auto* column = grid->add_object<ui::Column>("Column1");
    auto* in_grid = column->add_object<basedat::jcheckbox>("Check1");
    // ReadOnly is set on the column and not on the box, so When has to look at the parent to
    // refuse the focus.
    column->set(ui::Prop::ReadOnly, rt::Value(true));
    EXPECT_FALSE(in_grid->when());
    column->set(ui::Prop::ReadOnly, rt::Value(false));
    EXPECT_TRUE(in_grid->when());
}

TEST_F(CheckBoxes, ACentredBoxNeverSizesItself) {
    class Centred : public basedat::jcheckbox {
    public:
        // Set in the constructor, so that the property is in place before the box is initialised
        // and its sizing decided.
        Centred() { set_property("Centered", rt::Value(true)); }
    };
    auto* centred = form->add_object<Centred>("Centred1");
    EXPECT_FALSE(centred->logical(ui::Prop::AutoSize));
    auto* sized = box("Sized1", 1);
    EXPECT_TRUE(sized->logical(ui::Prop::AutoSize));
}

// jcheckboxme: marked while empty, enabled, visible and writable; restored
// with the colour and style captured at initialisation.
TEST_F(CheckBoxes, EmptyMarkingOfJcheckboxme) {
    class Marked : public basedat::jcheckboxme {
    public:
        // Colour and style have to be set before initialisation, which captures them as the
        // originals and then marks the empty box.
        Marked() {
            set_property("lmarkempty", rt::Value(true));
            set(ui::Prop::BackColor, rt::Value(65280.0));
            set_property("BackStyle", rt::Value(0));
        }
    };
    auto* me = form->add_object<Marked>("Jcheckboxme1");
    // The captured 65280 is kept for restoring, while the box already shows the marking colour;
    // BackStyle goes from 0 to 1 with it.
    EXPECT_EQ(me->get_property("norigcolor").as_number(), 65280);
    EXPECT_EQ(me->number(ui::Prop::BackColor), 12171775);
    EXPECT_EQ(me->get_property("BackStyle").as_number(), 1);

    struct Step {
        const char* what;
        const char* property;
        rt::Value value;
        bool marked;
    };
    // The steps build on each other. Each unmarking step breaks one condition and the next
    // restores it, so the box is empty, enabled, visible and writable again before the following
    // pair. Numeric values follow the same rule: 1 counts as ticked, 0 as empty.
    const std::vector<Step> steps = {
        {"disabled", "Enabled", rt::Value(false), false},
        {"enabled", "Enabled", rt::Value(true), true},
        {"read-only", "ReadOnly", rt::Value(true), false},
        {"writable", "ReadOnly", rt::Value(false), true},
        {"hidden", "Visible", rt::Value(false), false},
        {"shown", "Visible", rt::Value(true), true},
        {"ticked", "Value", rt::Value(true), false},
        {"not ticked", "Value", rt::Value(false), true},
        {"numeric 1", "Value", rt::Value(1), false},
        {"numeric 0", "Value", rt::Value(0), true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        me->set_property(s.property, s.value);
        EXPECT_EQ(me->number(ui::Prop::BackColor), s.marked ? 12171775 : 65280);
        EXPECT_EQ(me->get_property("BackStyle").as_number(), s.marked ? 1 : 0);
    }
}

TEST_F(CheckBoxes, NoMarkingBeforeInitialisationOrWithoutLmarkempty) {
    // Created without a form, so it is never initialised and has no captured colour to go back to.
    auto me = std::make_shared<CheckMe>();
    me->set(ui::Prop::BackColor, rt::Value(255.0));
    me->set_property("lmarkempty", rt::Value(true));
    // Enabling is one of the changes that re-evaluate the marking, as the steps of the previous
    // test show; before initialisation it has to leave the colour at 255.
    me->set_enabled(true);
    EXPECT_EQ(me->number(ui::Prop::BackColor), 255);
    // The opposite case: this box is initialised and empty, but lmarkempty keeps its default of
    // false, so neither style nor colour changes.
    auto* plain = box<CheckMe>("Jcheckboxme1", 1);
    EXPECT_EQ(plain->get_property("BackStyle").as_number(), 0);
    EXPECT_NE(plain->number(ui::Prop::BackColor), 12171775);
}

}  // namespace
