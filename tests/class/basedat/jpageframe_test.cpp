// The framework's page frame and the page activation line: the frame's right
// click and its own menu, SetEnabled of one page, the activation pass over a
// frame, and what the line does when its page comes to the front or leaves
// it, as a table over the form's state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

// Exercises the page frame on a form: its first pages, its menus, switching one page's members on
// and off, and the line object that wakes its page. The hook is stored in a frame's ohook and
// gives the frame's own menu a bar, so that menu can be told from the form's. The SetEnabled tests
// compare enabled states by path over a nested page. The Jpageactiv tests run one body over
// sixteen form states: SetUp builds the state, the body switches the page, and counting text boxes
// report the refresh.
class BarHook : public rt::Object, public basedat::ShortcutMenuHook {
public:
    void ShortcutMenu(ui::Popup& popup) override { popup.add_bar("\\<Haken"); }
};

// A text box that counts its refreshes and notes the form's lock meanwhile.
class CountedBox : public basedat::jtextbox {
public:
    int refreshes = 0;
    // Stays -1 until a refresh happens on a form, so it cannot be taken for a lock depth of 0.
    int lock_seen = -1;

protected:
    // Reads the lock during the refresh itself; afterwards that level has been released again and
    // could not be seen.
    void on_refresh() override {
        ++refreshes;
        if (ui::Form* f = form()) lock_seen = f->lock_depth();
    }
};

TEST(Jpageframe, StartsWithTwoToolkitPagesTheFirstInFront) {
    auto form = ui::create_form<test_forms::PlainForm>("frmPages");
    auto* frame = form->add_object<basedat::jpageframe>("Pageframe1");
    auto pages = frame->pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->caption(), "Page1");
    EXPECT_EQ(pages[1]->caption(), "Page2");
    // The front of the chain is the toolkit's own page class, so the frame does not put a
    // framework class in its place.
    EXPECT_EQ(pages[0]->class_chain()[0], "page");
    EXPECT_EQ(frame->number(ui::Prop::ActivePage), 1);
    EXPECT_EQ(frame->number(ui::Prop::TabStyle), 1);
    EXPECT_FALSE(frame->tab_stop());
    form->release();
}

TEST(Jpageframe, ARightClickOnAFormWithoutItsMenusDoesNothing) {
    ui::GTestResponder responder;  // any popup or box would be a failure
    // A bare toolkit form, without the menus that the framework form brings.
    auto form = ui::create_form<ui::Form>();
    auto* frame = form->add_object<basedat::jpageframe>("Pageframe1");
    // Gives the frame's own menu a bar, so a click that opened that menu by mistake would be
    // noticed.
    auto hook = std::make_shared<BarHook>();
    frame->set_property("ohook", rt::Value(rt::ObjectRef(hook)));
    frame->right_click();
    EXPECT_TRUE(responder.seen().empty());
    form->release();
}

// The form's menu procedure has to run once, while the hook's bar, ready in the frame, must not
// lead to a popup.
TEST(Jpageframe, ARightClickRunsTheFormsMenusNotTheFramesOwn) {
    ui::GTestResponder responder;
    int forms_menus = 0;
    // Registered with its extension, while caddmenu names it without. The lambda holds a reference
    // to the local counter, so it has to be removed before the test ends.
    rt::procedures().add("mnuPages.mpr", [&](rt::Arguments&) {
        ++forms_menus;
        return rt::Value(true);
    });
    auto form = ui::create_form<test_forms::PlainForm>("frmPages");
    form->set_property("caddmenu", rt::Value("mnuPages"));
    auto* frame = form->add_object<basedat::jpageframe>("Pageframe1");
    auto hook = std::make_shared<BarHook>();
    frame->set_property("ohook", rt::Value(rt::ObjectRef(hook)));
    frame->right_click();
    EXPECT_EQ(forms_menus, 1);
    EXPECT_TRUE(responder.seen(ui::DialogKind::Popup).empty());
    rt::procedures().remove("mnuPages.mpr");
    form->release();
    // The menu bar belongs to the main window, which outlives this form, so it is put back for the
    // tests that follow.
    ui::main_window().menu_bar().clear();
    ui::main_window().menu_bar().set_automatic(false);
}

TEST(Jpageframe, ItsOwnMenuHoldsOnlyTheHooksBars) {
    ui::GTestResponder responder;
    responder.expect_popup("shortcut", std::vector<std::string>{"\\<Haken"}).answer(0);
    auto form = ui::create_form<test_forms::PlainForm>("frmPages");
    auto* frame = form->add_object<basedat::jpageframe>("Pageframe1");
    auto hook = std::make_shared<BarHook>();
    frame->set_property("ohook", rt::Value(rt::ObjectRef(hook)));
    // Called directly, because a right click goes to the form's menus and not to this one.
    frame->ShowMenu();
    EXPECT_TRUE(responder.verify());
    form->release();
}

// Page 2 holds a text box and a container with a check box and a container
// of its own with a text box; page 1 a text box.
class SetEnabled : public ::testing::Test {
protected:
    void SetUp() override {
        // The error test opens error boxes; answering each with OK lets the test go on to its
        // checks.
        responder.answer_with([](const ui::DialogRequest&) { return ui::DialogAnswer{kGoOn}; });
        form = ui::create_form<test_forms::PlainForm>("frmPages");
        frame = form->add_object<basedat::jpageframe>("Pageframe1");
        frame->pages()[0]->add_object<basedat::jtextbox>("txtFirst");
        ui::Object* second = frame->pages()[1];
        second->add_object<basedat::jtextbox>("txtSecond");
        auto* outer = second->add_object<basedat::jcontainer>("cntOuter");
        outer->add_object<basedat::jcheckbox>("chkOuter");
        outer->add_object<basedat::jcontainer>("cntInner")
            ->add_object<basedat::jtextbox>("txtDeep");
    }
    void TearDown() override { form->release(); }

    // Paths are relative to the frame, and the answers keep their order, so a whole page compares
    // with one vector.
    std::vector<bool> enabled(const std::vector<std::string>& paths) const {
        std::vector<bool> r;
        for (const std::string& p : paths) r.push_back(frame->find(p)->enabled());
        return r;
    }
    static constexpr int kGoOn = 1;  // OK in the error box
    // The page itself and all it holds, three levels down, containers included.
    const std::vector<std::string> second_page = {"Page2",
                                                  "Page2.txtSecond",
                                                  "Page2.cntOuter",
                                                  "Page2.cntOuter.chkOuter",
                                                  "Page2.cntOuter.cntInner",
                                                  "Page2.cntOuter.cntInner.txtDeep"};
    // The page that must not change when the other is switched.
    const std::vector<std::string> first_page = {"Page1", "Page1.txtFirst"};

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
    basedat::jpageframe* frame = nullptr;
};

TEST_F(SetEnabled, ByNumberReachesEveryNestedMemberAndLeavesTheOtherPage) {
    // Pages count from 1 here, so 2 is pages()[1], the same page the next call names by object.
    frame->SetEnabled(2, false);
    EXPECT_EQ(enabled(second_page), std::vector<bool>(second_page.size(), false));
    EXPECT_EQ(enabled(first_page), std::vector<bool>(first_page.size(), true));
    frame->SetEnabled(*frame->pages()[1], true);
    EXPECT_EQ(enabled(second_page), std::vector<bool>(second_page.size(), true));
}

// A number past the last page and a page of another frame are both refused. Each leaves a row in
// the form's error array under the first frame's name, and no page changes.
TEST_F(SetEnabled, APageTheFrameLacksIsAnErrorOfTheFrame) {
    auto other = form->add_object<basedat::jpageframe>("Pageframe2");
    frame->SetEnabled(3, false);
    frame->SetEnabled(*other->pages()[0], false);
    auto errors = form->get_property("aErrorInfo").as_array();
    // Both errors are kept, one row each, and rows count from 1.
    ASSERT_EQ(errors->rows(), 2u);
    for (size_t row = 1; row <= 2; ++row) {
        EXPECT_EQ(errors->at(row, basedat::cnAERR_NUMBER).as_number(), rt::kErrInvalidSubscript);
        EXPECT_EQ(errors->at(row, basedat::cnAERR_METHOD).as_text(), "Pageframe1.SetEnabled");
    }
    EXPECT_TRUE(other->pages()[0]->enabled());
    EXPECT_EQ(enabled(first_page), std::vector<bool>(first_page.size(), true));
}

// The activation pass goes through the pages to their controls; with the
// container-only bit it switches the frame itself and nothing in it.
TEST_F(SetEnabled, TheActivationPassSwitchesPageByPageOrTheFrameItself) {
    // Status 0 makes the text boxes read-only and disables the check box, while the frame stays
    // enabled so that its pages can still be turned.
    form->setallstatus(frame, rt::Value(0));
    EXPECT_TRUE(frame->enabled());
    EXPECT_TRUE(frame->find("Page1.txtFirst")->logical(ui::Prop::ReadOnly));
    EXPECT_TRUE(frame->find("Page2.cntOuter.cntInner.txtDeep")->logical(ui::Prop::ReadOnly));
    EXPECT_FALSE(frame->find("Page2.cntOuter.chkOuter")->enabled());
    // Switches the members back on first, so that the next pass can show it leaves them alone.
    form->setallstatus(frame, rt::Value(1));
    // From here the pass treats the frame as one piece: it is disabled, but the text box does not
    // become read-only and the check box stays enabled.
    frame->set_property("nactivate", rt::Value(5));
    form->setallstatus(frame, rt::Value(0));
    EXPECT_FALSE(frame->enabled());
    EXPECT_FALSE(frame->find("Page1.txtFirst")->logical(ui::Prop::ReadOnly));
    EXPECT_TRUE(frame->find("Page2.cntOuter.chkOuter")->enabled());
    form->setallstatus(frame, rt::Value(1));
    EXPECT_TRUE(frame->enabled());
}

// A plain form that carries linitdone but no SetFocusToFirstObject.
class BareForm : public ui::Form {
public:
    // The property has to exist, because SetUp writes it on either kind of form.
    BareForm() { add_property("linitdone", rt::Value(false)); }
};

struct LineCase {
    bool initialised;  // the form's linitdone
    bool activate;     // the line's page comes to the front, or leaves it
    bool framework;    // a framework form, with SetFocusToFirstObject
    bool outer_lock;   // running code holds a drawing lock meanwhile
};

// GoogleTest finds this through the argument's namespace and prints the words in place of the
// struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << (c.initialised ? "initialised" : "initialising") << (c.activate ? " activate" : " leave")
        << (c.framework ? " framework" : " bare") << (c.outer_lock ? " locked" : "");
}

// The form holds txtOutside (focused at first) and a jpageframe whose page 2
// holds txtLate (tab index 2), txtEarly (tab index 1) and the line.
class Jpageactiv : public ::testing::TestWithParam<LineCase> {
protected:
    void SetUp() override {
        const LineCase& c = GetParam();
        if (c.framework)
            form = ui::create_form<test_forms::PlainForm>("frmPages");
        else
            form = ui::create_form<BareForm>();
        auto* outside = form->add_object<basedat::jtextbox>("txtOutside");
        frame = form->add_object<basedat::jpageframe>("Pageframe1");
        frame->move(0, 40, 300, 200);
        ui::Object* page = frame->pages()[1];
        late = page->add_object<CountedBox>("txtLate");
        early = page->add_object<CountedBox>("txtEarly");
        // The tab order runs against the order of creation, so focus on txtEarly shows that the
        // tab index decides.
        late->set(ui::Prop::TabIndex, rt::Value(2));
        early->set(ui::Prop::TabIndex, rt::Value(1));
        line = page->add_object<basedat::jpageactiv>("Pageactiv1");
        form->show(0);
        // Held false while the scene is set, so that the page change and the focus below do not
        // set the line off early.
        form->set_property("linitdone", rt::Value(false));
        // A page can only be left if it is in front, so the leaving cases start on page 2.
        if (!c.activate) frame->set(ui::Prop::ActivePage, rt::Value(2));
        ASSERT_TRUE(outside->set_focus());
        // The state under test takes effect only now, after the preparations.
        form->set_property("linitdone", rt::Value(c.initialised));
        // Showing the form or turning the page may have refreshed the boxes, and only what the
        // test itself causes may count.
        early->refreshes = late->refreshes = 0;
        if (c.outer_lock) form->set(ui::Prop::LockScreen, rt::Value(true));
        // Taken last; this is where the focus must still be whenever the line does not move it.
        focused_before = form->active_control();
    }
    void TearDown() override { form->release(); }

    ui::GTestResponder responder;
    std::shared_ptr<ui::Form> form;
    basedat::jpageframe* frame = nullptr;
    CountedBox *late = nullptr, *early = nullptr;
    basedat::jpageactiv* line = nullptr;
    ui::Object* focused_before = nullptr;
};

TEST_P(Jpageactiv, ActsOnlyWhenItsPageComesToTheFrontOfAnInitialisedForm) {
    const LineCase& c = GetParam();
    EXPECT_FALSE(line->visible());
    frame->set(ui::Prop::ActivePage, rt::Value(c.activate ? 2 : 1));
    // The line acts in one case of four: the form is initialised and its page comes to the front.
    // In the others neither box is refreshed.
    const bool acts = c.initialised && c.activate;
    const int outer = c.outer_lock ? 1 : 0;
    EXPECT_EQ(early->refreshes, acts ? 1 : 0);
    EXPECT_EQ(late->refreshes, acts ? 1 : 0);
    if (acts) {
        // The line adds one level to the lock already held: depth 1 without an outer lock, 2 with
        // one.
        EXPECT_EQ(early->lock_seen, outer + 1);  // under its own level of the lock
    }
    // The bare form has no SetFocusToFirstObject, so there the boxes are refreshed but the focus
    // stays outside.
    EXPECT_EQ(form->active_control(), acts && c.framework ? early : focused_before);
    // Only the line's own level may be released, so a lock held by the running code is still
    // there.
    EXPECT_EQ(form->lock_depth(), outer);
}

// Every combination of the four flags, 2 * 2 * 2 * 2 = 16 cases.
std::vector<LineCase> all_line_cases() {
    std::vector<LineCase> cases;
    for (bool initialised : {false, true})
        for (bool activate : {true, false})
            for (bool framework : {true, false})
                for (bool outer_lock : {false, true})
                    cases.push_back({initialised, activate, framework, outer_lock});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(States, Jpageactiv, ::testing::ValuesIn(all_line_cases()),
                         [](const auto& info) {
                             // Builds names such as InitialisedActivateFrameworkLocked. GoogleTest
                             // needs them unique and without blanks, so each flag adds its own
                             // word and the unlocked case adds none.
                             const LineCase& c = info.param;
                             return std::string(c.initialised ? "Initialised" : "Initialising") +
                                    (c.activate ? "Activate" : "Leave") +
                                    (c.framework ? "Framework" : "Bare") +
                                    (c.outer_lock ? "Locked" : "");
                         });

}  // namespace
