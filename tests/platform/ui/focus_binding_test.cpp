// Focus order, When and Valid, the focus error, and bindings round trip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"

namespace {

// Shared by all tests of this file and never emptied by the boxes, so a test that compares it must
// clear it first.
std::vector<std::string> g_log;

// A text box that logs its four focus events under its own name and lets a test decide how When
// and Valid answer. With the switches untouched it accepts and gives up the focus freely.
class Box : public ui::TextBox {
public:
    bool refuse_when = false;
    // A Value and not a bool, because Valid may answer with a logical or a number; false and 0
    // both hold the focus, true and 1 let it go.
    rt::Value valid_answer = rt::Value(true);
    bool focus_in_valid = false;
    ui::Object* other = nullptr;

protected:
    bool on_when() override {
        g_log.push_back(name() + ".When");
        return !refuse_when;
    }
    rt::Value on_valid() override {
        g_log.push_back(name() + ".Valid");
        // Moving the focus while a focus change is being decided is what the focus error is about.
        // The result is ignored, so Valid still ends with valid_answer.
        if (focus_in_valid && other) other->set_focus();
        return valid_answer;
    }
    void on_got_focus() override { g_log.push_back(name() + ".GotFocus"); }
    void on_lost_focus() override { g_log.push_back(name() + ".LostFocus"); }
    // Relays to the form, as the framework's controls do.
    rt::Resolution on_error(const rt::Error& e) override {
        // The handler is used without a null check, so a Box needs a container with Error code
        // above it, as FocusForm is. The method part is fixed to "Valid", whichever event failed.
        return find_error_handler()->error(e.number, name() + ".Valid", e.line);
    }

public:
    Box() { declare_code({"Error"}); }
};

// Holds three boxes and a list whose creation order, nesting and tab indexes all differ, with each
// source of binding used once: form properties, a variable and a list position. Errors relayed by
// the boxes are collected by number.
class FocusForm : public ui::Form {
public:
    FocusForm() {
        declare_code({"Error"});
        // Both properties exist before a ControlSource names them further down.
        add_property("ctable", rt::Value("start.dbf"));
        add_property("nresult1", rt::Value(0));
        // C is made first but gets the highest index of the three boxes, so a tab order that
        // merely followed creation would start with C and fail the test.
        c = add_object<Box>("C");
        a = add_object<Box>("A");
        auto* panel = add_object<ui::Container>("Panel");
        // B gets no index of its own. Its place between A and C comes from the panel's index 2.
        b = panel->add_object<Box>("B");
        a->set(ui::Prop::TabIndex, rt::Value(1));
        panel->set(ui::Prop::TabIndex, rt::Value(2));
        c->set(ui::Prop::TabIndex, rt::Value(3));
        a->set(ui::Prop::ControlSource, rt::Value("Thisform.ctable"));
        // The form does not declare this variable; the binding test does so before it creates the
        // form.
        b->set(ui::Prop::ControlSource, rt::Value("m.gcbound"));
        auto* combo = add_object<ui::ComboBox>("Status");
        // The list keeps its place in tab_order(), which is why that has four entries, but the Tab
        // key passes over it.
        combo->set(ui::Prop::TabStop, rt::Value(false));
        combo->set(ui::Prop::TabIndex, rt::Value(4));
        combo->set(ui::Prop::RowSourceType, rt::Value(1));
        combo->set(ui::Prop::RowSource, rt::Value(" ?, O.K., Hinweis"));
        combo->set(ui::Prop::ControlSource, rt::Value("Thisform.nresult1"));
        // A numeric value ties the list to positions and not to item texts: 2 in nresult1 later
        // shows up as ListIndex 2.
        combo->set_value(rt::Value(0));
        status = combo;
    }
    Box *a, *b, *c;
    ui::ComboBox* status;
    std::vector<int> errors;

protected:
    rt::Resolution on_error(const rt::Error& e) override {
        errors.push_back(e.number);
        // Continue lets the code that raised the error run on, so a Valid that failed halfway
        // still returns its answer.
        return rt::Resolution::Continue;
    }
};

void press(ui::Object* o, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // sendEvent() delivers at once and straight to the widget, so the focus has already moved when
    // press() returns and no window needs to be active.
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(o->widget(), &e);
}

TEST(Focus, TabOrderFollowsTabIndexAcrossContainersAndSkipsNoTabStop) {
    auto form = ui::create_form<FocusForm>();
    auto order = form->tab_order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], form->a);
    EXPECT_EQ(order[1], form->b);
    EXPECT_EQ(order[2], form->c);
    // Cleared before show(), because showing already gives A the focus and logs its When and
    // GotFocus.
    g_log.clear();
    form->show(0);
    EXPECT_EQ(form->active_control(), form->a);
    press(form->a, Qt::Key_Tab);
    EXPECT_EQ(form->active_control(), form->b);
    press(form->b, Qt::Key_Tab);
    press(form->c, Qt::Key_Tab);  // the status list has no tab stop: back to A
    EXPECT_EQ(form->active_control(), form->a);
    // The control being left finishes Valid and LostFocus before the next one is asked When. The
    // list ends with A's GotFocus because A still has the focus.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.When", "A.GotFocus", "A.Valid", "A.LostFocus",
                                               "B.When", "B.GotFocus", "B.Valid", "B.LostFocus",
                                               "C.When", "C.GotFocus", "C.Valid", "C.LostFocus",
                                               "A.When", "A.GotFocus"}));
    form->release();
}

TEST(Focus, ValidFalseOrZeroKeepsTheFocusAndWhenFalseRefusesIt) {
    auto form = ui::create_form<FocusForm>();
    form->show(0);
    for (rt::Value refuse : {rt::Value(false), rt::Value(0)}) {
        form->a->valid_answer = refuse;
        EXPECT_FALSE(form->b->set_focus());
        EXPECT_EQ(form->active_control(), form->a);
    }
    form->a->valid_answer = rt::Value(1);
    form->b->refuse_when = true;
    // A's Valid passes with 1, then B's When answers false, so Tab tries the next control in order
    // instead of staying on A.
    press(form->a, Qt::Key_Tab);  // B refuses: C takes it
    EXPECT_EQ(form->active_control(), form->c);
    form->release();
}

TEST(Focus, SetFocusInsideValidIsTheFocusError) {
    auto form = ui::create_form<FocusForm>();
    form->show(0);
    form->a->focus_in_valid = true;
    form->a->other = form->c;
    // Leaving A runs its Valid, which tries to focus C. That inner attempt raises one error,
    // relayed by A to the form; Valid then answers true and the outer move to B succeeds.
    EXPECT_TRUE(form->b->set_focus());
    EXPECT_EQ(form->errors, std::vector<int>{ui::kErrorCantSetFocus});
    EXPECT_EQ(form->active_control(), form->b);
    form->release();
}

TEST(Binding, FormPropertyVariableAndListRoundTrip) {
    // Declared before the form exists, so B has a source to read. The variable is not part of the
    // form and is released separately at the end.
    rt::variables().declare_public("gcbound", rt::Value("from variable"));
    auto form = ui::create_form<FocusForm>();
    form->show(0);
    form->refresh();
    EXPECT_EQ(form->a->shown_text(), "start.dbf");
    EXPECT_EQ(form->b->shown_text(), "from variable");
    EXPECT_EQ(form->status->get(ui::Prop::ListIndex).as_number(), 0);
    form->set_property("nresult1", rt::Value(2));
    form->refresh();
    EXPECT_EQ(form->status->get(ui::Prop::ListIndex).as_number(), 2);

    // Typing changes the control only; leaving it after Valid passes writes the source.
    auto* edit = static_cast<QLineEdit*>(form->a->widget());
    // Emptied first, so that the one key typed leaves exactly "x" and nothing of "start.dbf".
    edit->setText("");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(edit, &key);
    EXPECT_EQ(form->a->value().as_text(), "x");
    EXPECT_EQ(form->get_property("ctable").as_text(), "start.dbf");
    // A's Valid answers true by default, so this move is what writes "x" to the form property.
    form->b->set_focus();
    EXPECT_EQ(form->get_property("ctable").as_text(), "x");

    form->b->set_value(rt::Value("typed"));  // by code: no write-through
    EXPECT_EQ(rt::variables().get("gcbound")->as_text(), "from variable");
    // Leaving B writes its value even though it was set by code and not typed.
    form->c->set_focus();
    EXPECT_EQ(rt::variables().get("gcbound")->as_text(), "typed");

    // A refused Valid writes nothing.
    form->c->set(ui::Prop::ControlSource, rt::Value("This.Parent.ctable"));
    // C has the focus here and is now bound to the same form property as A, reached through its
    // parent. With Valid answering false, the property must keep the "x" that A wrote.
    form->c->set_value(rt::Value("refused"));
    form->c->valid_answer = rt::Value(false);
    form->a->set_focus();
    EXPECT_EQ(form->get_property("ctable").as_text(), "x");
    form->release();
    rt::variables().release("gcbound");
}

}  // namespace
