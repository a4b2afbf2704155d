// The modal dialog's result through DoModalForm and without a caller's result
// variable, and the title-less dialog's window.
#include "class/basedat/jfrmmodaldialog.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <optional>

#include "platform/runtime/arguments.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"
#include "proclib/form_launchers.h"
#include "tests/support/gtest_responder.h"

namespace {

// Its OK button sets uretval to the value the dialog was made with, if any,
// and releases the dialog.
class ClosingDialog : public basedat::jfrmmodaldialog {
public:
    // The count is checked because DoModalForm may pass an empty list; result_ then stays empty
    // and the OK button leaves uretval alone.
    explicit ClosingDialog(rt::Arguments& args) {
        set_name("frmClosing");
        if (args.count() > 0) result_ = args[0];
        ok = add_object<OkButton>("cmdOk");
    }
    ClosingDialog() {
        set_name("frmClosing");
        ok = add_object<OkButton>("cmdOk");
    }
    // For dialogs made without arguments; call it before show(), since the OK button reads result_
    // while the modal loop runs.
    void set_result(rt::Value v) { result_ = std::move(v); }

    class OkButton : public ui::CommandButton {
    protected:
        void on_click() override {
            // The cast is unchecked, so this button may only be added to a ClosingDialog.
            auto* dialog = static_cast<ClosingDialog*>(form());
            // uretval has to be set before release(), which ends the modal loop and with it the
            // chance to change the result.
            if (dialog->result_) dialog->set_property("uretval", *dialog->result_);
            dialog->release();
        }
    };
    ui::CommandButton* ok;

private:
    std::optional<rt::Value> result_;
};

// Presses OK of the dialog that is active once the modal loop runs.
void press_ok_later() {
    // A zero timer fires only once an event loop runs. The modal call blocks its caller, so the
    // press must be queued before that call, and again for each dialog, as the timer fires once.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<ClosingDialog*>(ui::main_window().active_form());
        // A failure here leaves only the lambda, not the test, and the click below is then
        // skipped.
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->is_modal_running());
        dialog->ok->click();
    });
}

TEST(Jfrmmodaldialog, IsModalWithoutMinimiseAndMaximiseButtons) {
    auto dialog = std::make_shared<basedat::jfrmmodaldialog>();
    EXPECT_EQ(dialog->number(ui::Prop::WindowType), 1);
    EXPECT_FALSE(dialog->logical(ui::Prop::MaxButton));
    EXPECT_FALSE(dialog->logical(ui::Prop::MinButton));
    // The true that uretval starts with is what a caller gets when nobody sets a result.
    EXPECT_TRUE(dialog->get_property("uretval").as_logical());
}

TEST(Jfrmmodaldialog, DoModalFormGivesTheDialogsResult) {
    // DoModalForm finds the class by this name, so it must be registered before the first call.
    proclib::add_form_class<ClosingDialog>("closingdialog");
    struct Case {
        std::optional<rt::Value> set;
        rt::Kind kind;
        const char* expected;
    };
    // In the first case 7 goes through args into result_, from there into uretval, and comes back
    // as the integer 7. In the second nothing is set, so the initial true comes back as .T.
    const Case cases[] = {{rt::Value(7), rt::Kind::Integer, "7"},
                          {std::nullopt, rt::Kind::Logical, ".T."}};
    for (const Case& c : cases) {
        ui::GTestResponder responder;
        rt::Arguments args;
        if (c.set) args.add(*c.set);
        press_ok_later();
        rt::Value result = proclib::DoModalForm("closingdialog", args);
        EXPECT_EQ(result.kind(), c.kind);
        EXPECT_EQ(rt::canonical_text(result), c.expected);
        EXPECT_TRUE(responder.seen().empty());
    }
}

TEST(Jfrmmodaldialog, WithoutTheCallersResultVariableTheValueReachesNobody) {
    ui::GTestResponder responder;
    // The variable must be missing beforehand, or the last check on it would prove nothing about
    // this dialog.
    ASSERT_FALSE(rt::variables().exists("x_RetVal"));
    auto dialog = ui::create_form<ClosingDialog>();
    dialog->set_result(rt::Value(7));
    press_ok_later();
    // show() returns the value itself, so 7 arrives here even though no variable receives it.
    rt::Value unloaded = dialog->show();
    EXPECT_TRUE(dialog->released());
    EXPECT_EQ(rt::canonical_text(unloaded), "7");
    EXPECT_FALSE(rt::variables().exists("x_RetVal"));
    EXPECT_TRUE(responder.seen().empty());
}

TEST(Jfrmmodaldialognotitle, HasNoTitleBarAndOnlyItsOwnControlsCloseIt) {
    // This instance is never shown and serves only to read the designed settings; a second one
    // below runs modally.
    auto designed = std::make_shared<basedat::jfrmmodaldialognotitle>();
    EXPECT_EQ(designed->width(), 375);
    EXPECT_EQ(designed->height(), 250);
    EXPECT_EQ(designed->caption(), "");
    EXPECT_FALSE(designed->logical(ui::Prop::ControlBox));
    EXPECT_FALSE(designed->logical(ui::Prop::Closable));
    EXPECT_FALSE(designed->logical(ui::Prop::Movable));
    EXPECT_EQ(designed->number(ui::Prop::WindowType), 1);

    auto dialog = ui::create_form<basedat::jfrmmodaldialognotitle>();
    // Capturing dialog by reference works because show() at the end blocks in this scope until the
    // lambda has released it.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(dialog->is_modal_running());
        EXPECT_TRUE(dialog->widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCloseEvent close;
        // A close request from outside must leave the dialog open, since Closable is off.
        QCoreApplication::sendEvent(dialog->widget(), &close);
        EXPECT_FALSE(dialog->released());
        const QPoint at = dialog->widget()->pos();
        dialog->widget()->move(at + QPoint(30, 30));  // as the window system would
        // Pending events are handled first, so that the dialog has had its chance to go back to
        // the old position before it is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->widget()->pos(), at);
        dialog->set_property("uretval", rt::Value("weiter"));
        // Without this release the modal loop would go on and show() would not return.
        dialog->release();
    });
    EXPECT_EQ(rt::canonical_text(dialog->show()), "weiter");
}

}  // namespace
