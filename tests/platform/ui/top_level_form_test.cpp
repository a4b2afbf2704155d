// Forms shown in a top-level form, windows the user cannot move or close, and
// form sets.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace {

// Forms are given ShowWindow 2 to be top-level windows or 1 to go inside the active one, and are
// then checked through their widgets' parents, positions and flags. The property and the place are
// set before show, which is what puts the window on the screen; show(0) returns at once, while
// show(1) runs until the form is released. The form-set tests let a set and its forms write to one
// shared log, so that the order of their handlers can be compared as a list.
std::shared_ptr<ui::Form> top_level_form(double left, double top) {
    auto form = ui::create_form<ui::Form>();
    form->set(ui::Prop::ShowWindow, rt::Value(2));
    form->move(left, top, 600, 400);
    form->show(0);
    return form;
}

// Left unshown, so that a test can first bring up the form it belongs in and then choose between
// show(0) and a modal show(1).
std::shared_ptr<ui::Form> inner_form(double left, double top) {
    auto form = ui::create_form<ui::Form>();
    form->set(ui::Prop::ShowWindow, rt::Value(1));
    form->move(left, top, 200, 100);
    return form;
}

TEST(InTopLevelForm, CountsFromTheActiveTopLevelFormAndFollowsIt) {
    auto outer = top_level_form(100, 50);
    auto inner = inner_form(10, 20);
    inner->show(0);
    EXPECT_EQ(inner->top_level_form(), outer.get());
    EXPECT_FALSE(inner->in_main_window());
    EXPECT_EQ(inner->widget()->parentWidget(), outer->widget());
    // The inner form is a window of its own, so its widget's position is in screen coordinates:
    // the outer client area's corner plus left and top. With that corner at 100,50 the form at
    // 10,20 stands at 110,70.
    EXPECT_EQ(inner->widget()->pos(), outer->widget()->geometry().topLeft() + QPoint(10, 20));
    outer->move(300, 120, 600, 400);
    EXPECT_EQ(inner->widget()->pos(), outer->widget()->geometry().topLeft() + QPoint(10, 20));
    // Following the outer form changes only the screen position; left and top stay relative to it
    // and keep their values.
    EXPECT_DOUBLE_EQ(inner->left(), 10);
    EXPECT_DOUBLE_EQ(inner->top(), 20);
    // Centring counts in the outer form's area, not the screen's: (600 - 200) / 2 gives a left of
    // 200 and (400 - 100) / 2 a top of 150.
    inner->set(ui::Prop::AutoCenter, rt::Value(true));
    EXPECT_DOUBLE_EQ(inner->left(), (600 - 200) / 2);
    EXPECT_DOUBLE_EQ(inner->top(), (400 - 100) / 2);
    inner->release();
    outer->release();
}

TEST(InTopLevelForm, AFormInsideOneBringsItsOwnTopLevelForm) {
    auto outer = top_level_form(100, 50);
    auto first = inner_form(10, 20);
    first->show(0);
    auto second = inner_form(30, 40);
    second->show(0);
    // The second form is shown after another inner form, yet it belongs to the outer one: a form
    // that is itself inside a top-level form passes that form on and does not become the owner.
    EXPECT_EQ(second->top_level_form(), outer.get());
    second->release();
    first->release();
    outer->release();
}

TEST(InTopLevelForm, WithoutATopLevelFormItIsInTheMainWindow) {
    ui::MainWindow& screen = ui::main_window();
    // The main window is shown at a known place first, since the inner form's expected position is
    // counted from its area.
    screen.set_visible(true);
    screen.move(100, 80, 800, 600);
    // A form that leaves ShowWindow at its default is shown before the inner one, to prove that
    // such a form is not taken for a top-level form.
    auto plain = ui::create_form<ui::Form>();
    plain->show(0);
    auto inner = inner_form(10, 20);
    inner->show(0);
    EXPECT_EQ(inner->top_level_form(), nullptr);
    EXPECT_TRUE(inner->in_main_window());
    EXPECT_EQ(inner->widget()->pos(), screen.area().topLeft() + QPoint(10, 20));
    inner->release();
    plain->release();
    // The main window outlives the test, so it is hidden again for those that follow.
    screen.set_visible(false);
}

TEST(InTopLevelForm, IsReleasedWithItsTopLevelForm) {
    auto outer = top_level_form(100, 50);
    auto inner = inner_form(10, 20);
    inner->show(0);
    outer->release();
    // The test's own pointer keeps the inner form's object alive after the outer one's release, so
    // its state can still be read.
    EXPECT_TRUE(inner->released());
}

TEST(InTopLevelForm, AModalOneReturnsItsUnloadValue) {
    auto outer = top_level_form(100, 50);
    auto inner = inner_form(10, 20);
    // Queued before the modal show, because show(1) does not return until the form is released.
    // The zero timer fires inside the modal loop, where the form can be inspected and then let go.
    // Capturing by reference works since the test's frame is still waiting in show.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(inner->top_level_form(), outer.get());
        EXPECT_TRUE(inner->is_modal_running());
        inner->release();
    });
    // Nothing overrides on_unload here, so the logical true is the default unload value.
    EXPECT_TRUE(inner->show(1).as_logical());
    outer->release();
}

TEST(WindowCommands, ANonMovableFormGoesBackToItsPlace) {
    auto form = ui::create_form<ui::Form>();
    form->set(ui::Prop::ShowWindow, rt::Value(2));
    form->set(ui::Prop::Movable, rt::Value(false));
    form->move(40, 30, 200, 100);
    form->show(0);
    // Moves the widget behind the form's back, so that left and top are not set by the test.
    form->widget()->move(90, 90);  // as the window system would
    QCoreApplication::processEvents();
    EXPECT_EQ(form->widget()->pos(), QPoint(40, 30));
    EXPECT_DOUBLE_EQ(form->left(), 40);
    // Movable false holds off moves from outside only; the program can still place the form, and
    // the new place becomes the one it keeps.
    form->set_left(60);
    EXPECT_EQ(form->widget()->pos(), QPoint(60, 30));
    form->release();
}

TEST(WindowCommands, TheCloseCommandClosesOnlyAClosableForm) {
    for (bool closable : {true, false}) {
        auto form = ui::create_form<ui::Form>();
        form->set(ui::Prop::Closable, rt::Value(closable));
        form->show(0);
        QCloseEvent close;
        // The event goes through the widget as a window's close button would send it, not through
        // release, so the form itself decides whether to accept it.
        QCoreApplication::sendEvent(form->widget(), &close);
        EXPECT_EQ(form->released(), closable) << closable;
        // A form that refused the close is still alive and listed, and has to be released by hand.
        if (!closable) form->release();
    }
}

TEST(WindowCommands, AFormWithoutCaptionAndControlBoxHasNoTitleBar) {
    struct Case {
        const char* caption;
        bool control_box;
        int title_bar;
        bool frameless;
    };
    // The title bar goes in two cases: TitleBar is 0, whatever the caption and control box say, or
    // the caption is empty and the control box is off. The first two rows show that either a
    // caption or a control box is enough to keep it.
    const Case cases[] = {
        {"Form1", false, 1, false},
        {"", true, 1, false},
        {"", false, 1, true},
        {"Form1", true, 0, true},
    };
    for (const Case& c : cases) {
        auto form = ui::create_form<ui::Form>();
        form->set(ui::Prop::ControlBox, rt::Value(c.control_box));
        form->set(ui::Prop::TitleBar, rt::Value(c.title_bar));
        form->set_caption(c.caption);
        form->show(0);
        EXPECT_EQ(form->widget()->windowFlags().testFlag(Qt::FramelessWindowHint), c.frameless)
            << c.caption << " " << c.control_box << " " << c.title_bar;
        form->release();
    }
}

// Writes its handler calls to a log that it does not own. The name given here is only the label in
// the log; the object's name comes from add_object.
class LoggingForm : public ui::Form {
public:
    LoggingForm(std::vector<std::string>& log, std::string name, bool accept = true)
        : log_(log), name_(std::move(name)), accept_(accept) {}

protected:
    bool on_load() override {
        log_.push_back(name_ + ".Load");
        return true;
    }
    bool on_init() override {
        log_.push_back(name_ + ".Init");
        // False makes the form refuse its initialisation, after the attempt has already been
        // logged.
        return accept_;
    }
    void on_destroy() override { log_.push_back(name_ + ".Destroy"); }
    rt::Value on_unload() override {
        log_.push_back(name_ + ".Unload");
        return rt::Value(true);
    }

private:
    // The log must outlive the form, since Destroy and Unload are still written during the
    // release.
    std::vector<std::string>& log_;
    std::string name_;
    bool accept_;
};

class TwoForms : public ui::FormSet {
public:
    // The arguments after the object name are passed on to LoggingForm's constructor. The forms
    // are added while the set is being constructed, but their own Load and Init wait until the
    // set's Load has run.
    explicit TwoForms(std::vector<std::string>& log, bool second_accepts = true) : log_(log) {
        add_object<LoggingForm>("Form1", log, "Form1");
        add_object<LoggingForm>("Form2", log, "Form2", second_accepts);
    }

protected:
    bool on_load() override {
        log_.push_back("Set.Load");
        return true;
    }
    bool on_init() override {
        log_.push_back("Set.Init");
        return true;
    }

private:
    std::vector<std::string>& log_;
};

bool listed(const ui::Form* form) {
    // Compares addresses only and does not look into the form, so the answer depends on the list
    // alone.
    for (const auto& f : ui::main_window().forms())
        if (f.get() == form) return true;
    return false;
}

TEST(FormSet, MakesShowsAndReleasesItsFormsTogether) {
    std::vector<std::string> log;
    auto set = ui::create_form_set<TwoForms>(log);
    ASSERT_TRUE(set);
    // Load runs from the outside in and Init from the inside out: the set's Load comes before its
    // forms', while its Init comes last, when both forms are ready.
    EXPECT_EQ(log, (std::vector<std::string>{"Set.Load", "Form1.Load", "Form2.Load", "Form1.Init",
                                             "Form2.Init", "Set.Init"}));
    const std::vector<ui::Form*> forms = set->forms();
    ASSERT_EQ(forms.size(), 2u);
    // Held here, so that they can be read after the set's release.
    const std::vector<rt::ObjectRef> held{forms[0]->shared_from_this(),
                                          forms[1]->shared_from_this()};
    EXPECT_TRUE(listed(forms[0]) && listed(forms[1]));
    EXPECT_EQ(forms[1]->parent(), set.get());
    // A form's parent is the set, but its form is itself, so a lookup of the owning form stops
    // there and does not climb to the set.
    EXPECT_EQ(forms[1]->form(), forms[1]);
    set->show();
    EXPECT_TRUE(forms[0]->widget()->isVisible() && forms[1]->widget()->isVisible());
    set->hide();
    EXPECT_FALSE(forms[0]->widget()->isVisible() || forms[1]->widget()->isVisible());
    // Drops the entries from the creation, leaving only those of the release to compare.
    log.clear();
    set->release();
    // Each form finishes its Destroy and Unload before the next one starts; the two phases are not
    // run across all forms.
    EXPECT_EQ(log, (std::vector<std::string>{"Form1.Destroy", "Form1.Unload", "Form2.Destroy",
                                             "Form2.Unload"}));
    EXPECT_TRUE(set->released());
    EXPECT_FALSE(listed(forms[0]) || listed(forms[1]));
}

TEST(FormSet, AFormThatRefusesItsInitLeavesTheSet) {
    std::vector<std::string> log;
    // The false reaches Form2's constructor, so its on_init refuses. That costs the set only this
    // form: the set itself is still made, with Form1 in it.
    auto set = ui::create_form_set<TwoForms>(log, false);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->forms().size(), 1u);
    EXPECT_EQ(set->forms()[0]->name(), "Form1");
    for (const auto& f : ui::main_window().forms()) EXPECT_NE(f->name(), "Form2");
    set->release();
}

}  // namespace
