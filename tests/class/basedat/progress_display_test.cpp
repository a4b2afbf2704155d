// The percentage shown by the progress form and by the progress bar: the bar's
// width, the label, a negative value reaching the form's error routing, and
// input typed meanwhile reaching the focused control.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/jfrmthermometer.h"
#include "class/basedat/jthermometer.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::jfrmthermometer;
using basedat::jthermometer;

// A form that carries the progress bar as a member object. The raw pointer refers to an object
// added to this form and must not be used after the form is gone.
class BarForm : public test_forms::PlainForm {
public:
    BarForm() : PlainForm("frmBar") {
        bar = add_object<jthermometer>("Jthermometer1");
        bar->move(10, 10, 250, 22);
    }
    jthermometer* bar;
};

// One of the two displays, shown, with a form that has a text box focused.
struct Display {
    // Set for the progress form alone. The bar lies on the typing form itself, so there this stays
    // empty and the destructor has one form to release.
    std::shared_ptr<ui::Form> shown;  // the form the display is on
    std::shared_ptr<test_forms::PlainForm> typing;
    ui::TextBox* box = nullptr;
    ui::Object* frame = nullptr;
    ui::Object* bar = nullptr;
    ui::Object* label = nullptr;
    std::function<void(double)> update;
    std::string method;  // the qualified name its errors carry

    // The form must be shown before the box can take the focus. A failed assertion here leaves
    // just this helper; the maker that called it still returns its display.
    void type_into_box() {
        box = typing->add_object<ui::TextBox>("txtName");
        typing->show(0);
        ASSERT_TRUE(box->set_focus());
    }
    ~Display() {
        if (shown) shown->release();
        if (typing) typing->release();
    }
};

// The progress form is shown first and the typing form after it, so the text box ends up with the
// focus while the display is on the screen.
std::unique_ptr<Display> progress_form() {
    auto d = std::make_unique<Display>();
    d->typing = ui::create_form<test_forms::PlainForm>("frmWork");
    auto form = ui::create_form<jfrmthermometer>();
    form->set_name("frmProgress");
    form->show();
    d->frame = form->Jshape1;
    d->bar = form->Jshape2;
    d->label = form->Jlabel1;
    // The lambda keeps a plain pointer; the form stays alive through the shared pointer stored in
    // shown a few lines below.
    d->update = [f = form.get()](double p) { f->update(p); };
    d->method = "frmProgress.update";
    d->shown = form;
    d->type_into_box();
    return d;
}

std::unique_ptr<Display> progress_bar() {
    auto d = std::make_unique<Display>();
    auto form = ui::create_form<BarForm>();
    d->typing = form;
    d->frame = form->bar->Jshape1;
    d->bar = form->bar->Jshape2;
    d->label = form->bar->Jlabel1;
    d->update = [b = form->bar](double p) { b->update(p); };
    d->method = "frmBar.Jthermometer1.update";
    d->type_into_box();
    return d;
}

using Maker = std::unique_ptr<Display> (*)();

class ProgressDisplay : public ::testing::TestWithParam<Maker> {
protected:
    // The variable lives outside the forms, so it is released here to keep one test's value from
    // reaching the next.
    void TearDown() override { rt::variables().release("othermometer"); }
};

TEST_P(ProgressDisplay, StartsEmptyAtZeroPercent) {
    auto d = GetParam()();
    EXPECT_EQ(d->bar->width(), 0);
    EXPECT_EQ(d->label->caption(), "0%");
}

TEST_P(ProgressDisplay, ShowsThePercentageAsBarAndLabel) {
    struct Case {
        double frame, percent, bar;
        const char* label;
    };
    // The bar gets the frame's width less 4, times the percentage: (204 - 4) x 33.4 / 100 = 66.8.
    // The label rounds to whole numbers with halves going up, so 42.5 shows 43%. Nothing is
    // capped: 120 % in a frame of 104 makes a bar of 120.
    const Case cases[] = {
        {104, 0, 0, "0%"},        {104, 42.6, 42.6, "43%"}, {204, 50, 100, "50%"},
        {204, 33.4, 66.8, "33%"}, {204, 100, 200, "100%"},  {104, 42.5, 42.5, "43%"},
        {104, 120, 120, "120%"},
    };
    auto d = GetParam()();
    for (const Case& c : cases) {
        // The frame is resized before the update, since the bar's width is worked out from the
        // frame as it is at that moment.
        d->frame->set_width(c.frame);
        d->update(c.percent);
        EXPECT_NEAR(d->bar->width(), c.bar, 1e-9) << c.percent;
        EXPECT_EQ(d->label->caption(), c.label) << c.percent;
    }
}

TEST_P(ProgressDisplay, ANegativeValueReachesTheFormsErrorRouting) {
    ui::GTestResponder responder;
    std::vector<ui::DialogRequest> boxes;
    responder.answer_with([&](const ui::DialogRequest& r) {
        boxes.push_back(r);
        return ui::DialogAnswer{1};
    });
    auto d = GetParam()();
    d->update(30);
    // After 30 % the bar has a width to keep. The failing update must leave it, while the label
    // already shows -5%, so the label does not depend on the bar's assignment succeeding.
    const double before = d->bar->width();
    d->update(-5);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& text = boxes[0].text;
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test for the prefix.
    EXPECT_EQ(text.rfind("Fehlernummer:\t1881\rMeldung:\tProperty value is out of bounds.\r", 0),
              0u)
        << text;
    EXPECT_NE(text.find("Methode:\t" + d->method), std::string::npos) << text;
    EXPECT_EQ(d->bar->width(), before);
    EXPECT_EQ(d->label->caption(), "-5%");
}

TEST_P(ProgressDisplay, AKeyTypedWhileItUpdatesReachesTheFocusedControl) {
    auto d = GetParam()();
    QWidget* edit = d->box->widget();
    // The box's widget may be the line edit or a wrapper around it; the key has to go to the edit
    // itself.
    if (!qobject_cast<QLineEdit*>(edit)) edit = edit->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Posted, not sent: the key waits in the event queue while the update runs. Qt takes ownership
    // of the event.
    QCoreApplication::postEvent(edit,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    d->update(10);
    ui::process_events();
    EXPECT_EQ(d->box->shown_text(), "x");
}

INSTANTIATE_TEST_SUITE_P(FormAndBar, ProgressDisplay,
                         ::testing::Values(&progress_form, &progress_bar), [](const auto& info) {
                             // The index follows the order of the makers in Values, so swapping
                             // them there would swap the names.
                             return std::string(info.index == 0 ? "ProgressForm" : "ProgressBar");
                         });

}  // namespace
