// The form's drawing lock as the framework takes it: bringing a control's
// pages forward and the resizer's pass leave a form that its own code locked,
// however deep, drawing once that code lets go.
#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "class/basedat/jform.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"

namespace {

void lock_levels(ui::Form& f, int levels) {
    for (int i = 0; i < levels; ++i) f.set(ui::Prop::LockScreen, rt::Value(true));
}

void release_levels(ui::Form& f, int levels) {
    for (int i = 0; i < levels; ++i) f.set(ui::Prop::LockScreen, rt::Value(false));
}

// A text box on the second page of a page frame; AfterRefresh brings it
// forward, as a form's own code does.
class PagedForm : public test_forms::PlainForm {
public:
    PagedForm() : PlainForm("frmPaged") {
        auto* frame = add_object<ui::PageFrame>("pgfMain");
        frame->set(ui::Prop::PageCount, rt::Value(2));
        txt = frame->member("Page2")->add_object<ui::TextBox>("txtDeep");
    }
    ui::TextBox* txt;
    bool refreshing = false;

protected:
    void AfterRefresh() override {
        if (refreshing) ActivateObjectPage(txt, false);
    }
};

TEST(DrawingLock, BringingPagesForwardReleasesOnlyWhatItTook) {
    for (int levels : {0, 1, 2}) {
        SCOPED_TRACE(levels);
        auto f = ui::create_form<PagedForm>();
        ASSERT_TRUE(f);
        release_levels(*f, f->lock_depth());  // the lock Init took for Show
        ASSERT_EQ(f->lock_depth(), 0);
        lock_levels(*f, levels);
        EXPECT_TRUE(f->ActivateObjectPage(f->txt, false));
        EXPECT_EQ(f->member("pgfMain")->number(ui::Prop::ActivePage), 2);
        EXPECT_EQ(f->lock_depth(), levels);
        release_levels(*f, levels);
        EXPECT_TRUE(f->widget()->updatesEnabled());
        f->release();
    }
}

TEST(DrawingLock, BringingPagesForwardInAfterRefreshLetsTheFormDraw) {
    auto f = ui::create_form<PagedForm>();
    ASSERT_TRUE(f);
    release_levels(*f, f->lock_depth());
    f->refreshing = true;
    f->RefreshForm();
    EXPECT_EQ(f->lock_depth(), 0);
    EXPECT_TRUE(f->widget()->updatesEnabled());
    f->release();
}

// A sizable form whose own Init locks its drawing before the base class's.
class LockingForm : public basedat::jform {
public:
    explicit LockingForm(int levels) : levels_(levels) {
        set_name("frmLocking");
        set(ui::Prop::AutoCenter, rt::Value(false));
        move(100, 50, 600, 400);
        add_object<ui::TextBox>("txtName")->move(60, 40, 200, 23);
    }

protected:
    bool on_init() override {
        lock_levels(*this, levels_);
        return jform::on_init();
    }

private:
    int levels_;
};

TEST(DrawingLock, TheResizersPassLetsTheFormDrawWhateverItsInitLocked) {
    for (int levels : {1, 2, 3}) {
        SCOPED_TRACE(levels);
        auto f = ui::create_form<LockingForm>(levels);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->lock_depth(), 0);
        EXPECT_TRUE(f->widget()->updatesEnabled());
        f->release();
    }
}

}  // namespace
