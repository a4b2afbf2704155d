// Esc in a form presses its cancel button: a shown, enabled command button
// with Cancel set, also inside a container; without one Esc presses nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "platform/ui/ui.h"

namespace {

// Two counting buttons, one inside a container and one directly on the form, record which of them
// an Esc key press reaches. The table-driven test builds a new form for each row, sets the
// container button's three properties before showing it, sends the key to the text box and
// compares both counters.
class CountingButton : public ui::CommandButton {
public:
    int clicks = 0;

protected:
    void on_click() override { ++clicks; }
};

class EscForm : public ui::Form {
public:
    EscForm() {
        box = add_object<ui::TextBox>("Text1");
        auto* group = add_object<ui::Container>("Container1");
        cancel = group->add_object<CountingButton>("cmdCancel");
        other = add_object<CountingButton>("cmdOther");
    }
    ui::TextBox* box;
    CountingButton* cancel;
    CountingButton* other;
};

TEST(CancelButton, EscPressesTheShownEnabledCancelButton) {
    struct Case {
        const char* what;
        bool cancel, enabled, visible;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"a cancel button", true, true, true, 1},
        {"no cancel button", false, true, true, 0},
        {"a disabled cancel button", true, false, true, 0},
        {"a hidden cancel button", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = ui::create_form<EscForm>();
        form->cancel->set(ui::Prop::Cancel, rt::Value(c.cancel));
        form->cancel->set_enabled(c.enabled);
        form->cancel->set_visible(c.visible);
        form->show(0);
        // The key goes to the text box, so the press has to find its way from another control to a
        // button one level deeper in the container.
        QTest::keyClick(form->box->widget(), Qt::Key_Escape);
        EXPECT_EQ(form->cancel->clicks, c.clicks);
        // This button never gets Cancel set, so it must stay at 0 even in the rows where the other
        // one cannot be pressed.
        EXPECT_EQ(form->other->clicks, 0);
        form->release();
    }
}

}  // namespace
