// Who owns what: controls kept in values beyond their form, removed members,
// members of a destroyed container.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "platform/runtime/value.h"
#include "platform/ui/ui.h"

namespace {

// Checks what stays usable when a form or container goes while code still holds its controls. The
// form here has a label of its own and one inside a container, so both levels are covered. The
// objects live on through shared pointers, while their widgets are deleted later by Qt; QPointers
// follow the widgets, and deliver_deletions() brings that moment about.
class LabelForm : public ui::Form {
public:
    LabelForm() {
        add_object<ui::Container>("Box");
        find("Box")->add_object<ui::Label>("Inner");
        add_object<ui::Label>("Caption1");
    }
};

std::shared_ptr<ui::Object> held(ui::Object* o) {
    // The shared pointer comes from a base class and is cast back. The object must already be
    // owned by a shared_ptr.
    return std::static_pointer_cast<ui::Object>(o->shared_from_this());
}

void deliver_deletions() {
    // Deferred deletions wait for an event loop, which the tests do not run, so they are delivered
    // by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Ownership, ControlKeptBeyondItsFormsReleaseIsTouchedAndLetGo) {
    auto form = ui::create_form<LabelForm>();
    ASSERT_TRUE(form);
    auto label = held(form->find("Caption1"));
    auto inner = held(form->find("Box.Inner"));
    rt::Value in_code(std::static_pointer_cast<rt::Object>(label));
    QPointer<QWidget> shown = label->widget();

    form->release();
    form.reset();
    deliver_deletions();

    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(label->widget(), nullptr);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_TRUE(label->released());
    EXPECT_TRUE(inner->released());
    // The value still refers to the label, but a released object reads as null through it.
    EXPECT_EQ(in_code.as_object(), nullptr);

    // Without a widget the setters still work on the object's own values, and releasing it a
    // second time is allowed.
    label->set_caption("after");
    label->set_width(12);
    inner->set_visible(false);
    EXPECT_EQ(label->caption(), "after");
    EXPECT_EQ(label->width(), 12);
    label->release();
    label.reset();
    inner.reset();
    in_code = rt::Value();
}

TEST(Ownership, RemovedMemberDetachesAndDeletesItsWidget) {
    auto form = ui::create_form<LabelForm>();
    ASSERT_TRUE(form);
    auto box = held(form->find("Box"));
    QPointer<QWidget> box_widget = box->widget();
    QPointer<QWidget> inner_widget = form->find("Box.Inner")->widget();

    EXPECT_TRUE(form->remove_object("Box"));
    EXPECT_EQ(form->member("Box"), nullptr);
    EXPECT_TRUE(box->released());
    EXPECT_EQ(box->widget(), nullptr);
    // The widget is still there, but already without a parent and hidden, so it cannot appear as a
    // window of its own before its deletion.
    ASSERT_FALSE(box_widget.isNull());
    EXPECT_EQ(box_widget->parentWidget(), nullptr);
    EXPECT_FALSE(box_widget->isVisible());
    deliver_deletions();
    EXPECT_TRUE(box_widget.isNull());
    // The inner widget is a child of the container's widget and is deleted with it.
    EXPECT_TRUE(inner_widget.isNull());
    form->release();
}

}  // namespace
