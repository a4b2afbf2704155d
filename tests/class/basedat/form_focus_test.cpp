// The form's first control across containers and pages, the pages brought
// forward for a control, and focus refused while a validation runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/jform.h"
#include "platform/ui/ui.h"
#include "proclib/safe_set_focus.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

// A container class with a focus operation of its own.
class FocusPanel : public ui::Container {
public:
    // Lets the panel itself take the focus, so a search could wrongly stop at it instead of going
    // on to the controls inside.
    bool focusable() const override { return true; }
};

// Builds nested containers, page frames and controls with given tab indexes, so that a test can
// set up its layout in a few lines.
class FocusForm : public test_forms::PlainForm {
public:
    FocusForm() : PlainForm("frmFocus") {}
    // Adds a child under any container and sets its tab index. It returns the concrete type, so
    // the caller can go on to set properties or add children to it.
    template <class T>
    T* put(ui::Object& in, const std::string& name, int tab) {
        T* o = in.add_object<T>(name);
        o->set(ui::Prop::TabIndex, rt::Value(tab));
        return o;
    }
    // The pages come into being through PageCount, so the count has to be set before page() is
    // used on the frame.
    ui::PageFrame* frame(ui::Object& in, const std::string& name, int tab, int pages) {
        auto* f = put<ui::PageFrame>(in, name, tab);
        f->set(ui::Prop::PageCount, rt::Value(pages));
        return f;
    }
    // Pages are found by their default names and count from 1, so page 2 is the member "Page2".
    ui::Object* page(ui::Object& frame, int n) { return frame.member("Page" + std::to_string(n)); }
};

// One layout and the result expected from it. An empty focused means that no control has the focus
// afterwards, and an empty shown leaves out the check of the active page.
struct FirstCase {
    const char* what;
    std::function<void(FocusForm&)> build;
    bool found;
    std::string focused;  // qualified name below the form
    std::string shown;    // page frame whose ActivePage is checked
};

class FirstObject : public ::testing::TestWithParam<FirstCase> {};

TEST_P(FirstObject, FocusGoesToTheLowestTabIndex) {
    const FirstCase& c = GetParam();
    auto f = ui::create_form<FocusForm>();
    ASSERT_TRUE(f);
    // The layout is built after the form has been created, so the search under test is the
    // explicit call below.
    c.build(*f);
    EXPECT_EQ(f->SetFocusToFirstObject(), c.found) << c.what;
    ui::Object* active = f->active_control();
    EXPECT_EQ(active ? active->qualified_name() : "", c.focused) << c.what;
    if (!c.shown.empty()) {
        // The first page must be in front afterwards. Layouts that start with page 2 in front show
        // that the search really turned it.
        EXPECT_EQ(f->find(c.shown)->number(ui::Prop::ActivePage), 1) << c.what;
    }
    f->release();
}

const FirstCase kFirstCases[] = {
    {"page frame before the text box",
     [](FocusForm& f) {
         f.put<ui::TextBox>(f, "txtAfter", 3);
         auto* pf = f.frame(f, "pgfMain", 1, 2);
         f.put<ui::TextBox>(*f.page(*pf, 1), "txtOnPage", 1);
         f.put<ui::TextBox>(*f.page(*pf, 2), "txtSecond", 0);
         // The frame's index 1 comes before the text box's 3, so the search enters it. It takes
         // page 1 although page 2 is in front and holds a control with the lower index 0.
         pf->set(ui::Prop::ActivePage, rt::Value(2));
     },
     true, "frmFocus.pgfMain.Page1.txtOnPage", "pgfMain"},
    {"disabled page frame",
     [](FocusForm& f) {
         f.put<ui::TextBox>(f, "txtAfter", 3);
         auto* pf = f.frame(f, "pgfMain", 1, 2);
         f.put<ui::TextBox>(*f.page(*pf, 1), "txtOnPage", 1);
         // Disabling the frame rules out the controls on its pages too, so the text box with index
         // 3 wins over the frame's 1.
         pf->set_enabled(false);
     },
     true, "frmFocus.txtAfter", ""},
    {"equal tab indexes",
     [](FocusForm& f) {
         // With equal indexes the control added first wins.
         f.put<ui::TextBox>(f, "txtFirst", 2);
         f.put<ui::TextBox>(f, "txtSecond", 2);
         f.put<ui::TextBox>(f, "txtLater", 5);
     },
     true, "frmFocus.txtFirst", ""},
    {"hidden control skipped, container searched",
     [](FocusForm& f) {
         // Index 0 would win but is hidden. The panel's 1 then comes before the button's 9, and
         // inside the panel 3 comes before 4.
         f.put<ui::TextBox>(f, "txtHidden", 0)->set_visible(false);
         f.put<ui::CommandButton>(f, "cmdLast", 9);
         auto* panel = f.put<FocusPanel>(f, "cntPanel", 1);
         f.put<ui::TextBox>(*panel, "txtInner2", 4);
         f.put<ui::TextBox>(*panel, "txtInner1", 3);
     },
     true, "frmFocus.cntPanel.txtInner1", ""},
    {"page frame in a page frame",
     [](FocusForm& f) {
         auto* outer = f.frame(f, "pgfOuter", 1, 2);
         auto* inner = f.frame(*f.page(*outer, 1), "pgfInner", 0, 2);
         f.put<ui::TextBox>(*f.page(*inner, 1), "txtDeep", 0);
         // Both frames start on page 2, so the control can only be reached if both are turned to
         // page 1. The case checks the inner one.
         inner->set(ui::Prop::ActivePage, rt::Value(2));
         outer->set(ui::Prop::ActivePage, rt::Value(2));
     },
     true, "frmFocus.pgfOuter.Page1.pgfInner.Page1.txtDeep", "pgfOuter.Page1.pgfInner"},
    {"empty first page does not lead on",
     [](FocusForm& f) {
         // The frame has the lowest index, and its first page is empty. The search ends there and
         // reports false; it tries neither the second page nor the text box behind the frame.
         auto* pf = f.frame(f, "pgfMain", 0, 2);
         f.put<ui::TextBox>(*f.page(*pf, 2), "txtSecond", 0);
         f.put<ui::TextBox>(f, "txtAfter", 3);
     },
     false, "", "pgfMain"},
    {"nothing focusable", [](FocusForm& f) { f.put<ui::Label>(f, "lblOnly", 0); }, false, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, FirstObject, ::testing::ValuesIn(kFirstCases));

TEST(ActivateObjectPage, ShowsThePagesFromTheOutermostIn) {
    auto f = ui::create_form<FocusForm>();
    ASSERT_TRUE(f);
    auto* outer = f->frame(*f, "pgfOuter", 0, 3);
    auto* inner = f->frame(*f->page(*outer, 3), "pgfInner", 0, 2);
    auto* panel = f->put<ui::Container>(*f->page(*inner, 2), "cntPanel", 0);
    auto* txt = f->put<ui::TextBox>(*panel, "txtDeep", 0);
    // Puts the focus on page 1 of the outer frame, so that the pages and the focus both start away
    // from the target.
    f->put<ui::TextBox>(*f->page(*outer, 1), "txtStart", 0)->set_focus();
    f->set(ui::Prop::LockScreen, rt::Value(false));
    // With false the pages are turned but the focus stays where it was, even though its control is
    // now on a page behind.
    EXPECT_TRUE(f->ActivateObjectPage(txt, false));
    EXPECT_EQ(outer->number(ui::Prop::ActivePage), 3);
    EXPECT_EQ(inner->number(ui::Prop::ActivePage), 2);
    EXPECT_EQ(f->active_control()->name(), "txtStart");
    // The lock was switched off before the call and must be off again after it, or the form would
    // stop drawing.
    EXPECT_FALSE(f->logical(ui::Prop::LockScreen));
    // The pages are already in front, so this call differs only in moving the focus to the
    // control.
    EXPECT_TRUE(f->ActivateObjectPage(txt, true));
    EXPECT_EQ(f->active_control(), txt);
    f->release();
}

TEST(ActivateObjectPage, ANotContainedObjectIsAnError) {
    ui::GTestResponder responder;
    // Answers the error box with OK, so the call goes on after its error and can return false.
    responder.answer_with([](const ui::DialogRequest& r) {
        return r.kind == ui::DialogKind::Box ? ui::DialogAnswer{1} : ui::neutral_answer(r);
    });
    auto f = ui::create_form<FocusForm>();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ActivateObjectPage(nullptr, true));
    // Row 1, column 1 holds the number of the first recorded error.
    rt::Value number = f->get_property("aErrorInfo").as_array()->at(1, 1);
    EXPECT_EQ(number.as_number(), rt::kErrUserDefined);
    ASSERT_FALSE(responder.seen(ui::DialogKind::Box).empty());
    EXPECT_NE(
        responder.seen(ui::DialogKind::Box)[0].text.find("Parameter is not a contained object."),
        std::string::npos);
    f->release();
}

// Tries to move the focus to its target from its own Valid.
class CheckedBox : public ui::TextBox {
public:
    ui::Object* target = nullptr;
    std::vector<bool> results;

protected:
    rt::Value on_valid() override {
        // SafeSetFocus is called while Valid is still running, and its answer is kept so that the
        // test can read it afterwards.
        results.push_back(proclib::SafeSetFocus(target));
        return rt::Value(true);
    }
};

// Makes the same request from a Click, so that the kind of event is the one difference from the
// box above.
class MoveButton : public ui::CommandButton {
public:
    ui::Object* target = nullptr;
    std::vector<bool> results;

protected:
    void on_click() override { results.push_back(proclib::SafeSetFocus(target)); }
};

TEST(SafeSetFocus, RefusedInsideAValidationGivenFromAClick) {
    auto f = ui::create_form<FocusForm>();
    ASSERT_TRUE(f);
    auto* checked = f->put<CheckedBox>(*f, "txtChecked", 0);
    auto* other = f->put<ui::TextBox>(*f, "txtOther", 1);
    auto* button = f->put<MoveButton>(*f, "cmdMove", 2);
    checked->target = other;
    button->target = other;
    // The box must have the focus first, or the later check that the focus stayed would prove
    // nothing.
    ASSERT_TRUE(checked->set_focus());
    checked->valid();
    EXPECT_EQ(checked->results, std::vector<bool>{false});
    EXPECT_EQ(f->active_control(), checked);
    // Same target, now from a click and after the validation has ended: the refusal holds for the
    // length of the validation and does not stick.
    button->click();
    EXPECT_EQ(button->results, std::vector<bool>{true});
    EXPECT_EQ(f->active_control(), other);
    // No target and a target that cannot take the focus both give false instead of an error.
    EXPECT_FALSE(proclib::SafeSetFocus(nullptr));
    EXPECT_FALSE(proclib::SafeSetFocus(f->put<ui::Label>(*f, "lblNoFocus", 3)));
    f->release();
}

}  // namespace

// While a framework form is not active, output meant for the active window
// goes to the main window, when that is shown.
TEST(FormDeactivate, GivesTheOutputWindowBackToTheShownMainWindow) {
    ui::MainWindow& main = ui::main_window();
    main.set_visible(true);
    auto form = ui::create_form<FocusForm>();
    // Showing the form makes it the active one, and output then goes to it.
    form->show(0);
    ASSERT_EQ(main.active_form(), form.get());
    EXPECT_EQ(&main.output_window(), form.get());
    main.set_active_form(nullptr);  // the form loses the activation
    EXPECT_EQ(&main.output_window(), &main);
    // Makes the form the output window once more, as the starting point for the second half.
    form->show(0);
    EXPECT_EQ(&main.output_window(), form.get());
    // Hidden before the deactivation, because the form looks at the main window's visibility at
    // the moment it loses the activation.
    main.set_visible(false);
    form->deactivate();
    EXPECT_EQ(&main.output_window(), form.get());  // a hidden main window takes nothing
    form->release();
}
