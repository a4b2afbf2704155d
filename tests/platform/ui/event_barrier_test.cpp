// Exceptions no code expected: raised as the internal error where they were
// caught, and a failure of the test that caused them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/ui.h"

namespace {

// A button and a form whose click handlers throw standard exceptions drive the event barrier, once
// through the Qt button and once through the form's click(). The form's on_error stores what
// arrives, so a test can inspect the converted error. The last test covers what is not converted:
// a cancel, and an error raised inside a try scope.
class ThrowingButton : public ui::CommandButton {
public:
    int clicks = 0;

protected:
    void on_click() override {
        ++clicks;
        throw std::logic_error("broken");
    }
};

class HandlingForm : public ui::Form {
public:
    HandlingForm() {
        declare_code({"Error"});
        button = add_object<ThrowingButton>("Cmd1");
    }
    ThrowingButton* button;
    std::vector<rt::Error> seen;

protected:
    void on_click() override {
        throw std::out_of_range("no such row");
    }
    rt::Resolution on_error(const rt::Error& e) override {
        seen.push_back(e);
        return rt::Resolution::Continue;
    }
};

TEST(EventBarrier, ExceptionInAnEventFailsTheTestThatCausedIt) {
    auto form = ui::create_form<HandlingForm>();
    auto* button = static_cast<QPushButton*>(form->button->widget());
    // The macro expects exactly one non-fatal failure with this text and absorbs it; otherwise the
    // barrier's own report would fail this test.
    EXPECT_NONFATAL_FAILURE(button->click(), "Unexpected exception in an event: broken");
    EXPECT_EQ(form->button->clicks, 1);
    form->release();
}

TEST(EventBarrier, ExceptionBecomesAnInternalErrorTheFormsErrorHandlingSees) {
    auto form = ui::create_form<HandlingForm>();
    EXPECT_NONFATAL_FAILURE(form->click(), "no such row");
    ASSERT_EQ(form->seen.size(), 1u);
    EXPECT_EQ(form->seen[0].number, rt::kErrInternal);
    EXPECT_EQ(form->seen[0].message, "Internal error: no such row");
    EXPECT_EQ(form->seen[0].method, form->name() + ".Click");
    form->release();
}

TEST(EventBarrier, CancelAndTryBlockErrorsPassThrough) {
    bool reached = false;
    // The cancel ends the handler without leaving dispatch() and without a failure being reported.
    ui::dispatch([&] {
        reached = true;
        throw rt::CancelUnwind{};
    });
    EXPECT_TRUE(reached);
    // The scope must stay alive during the call: while it exists, run_guarded lets the error out
    // to the caller.
    rt::TryScope in_try;
    EXPECT_THROW(ui::run_guarded([] { rt::raise(rt::Fault{rt::kErrAliasNotFound}); }),
                 rt::RuntimeError);
}

}  // namespace
