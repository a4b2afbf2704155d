// The common control protocol run for every input class of the framework: an
// error routed to the form, Escape and a cancel button before the validation,
// the change marking, the requery guard at Init and the right-click menu. A
// class joins by adding its row; what only one class does stays in its own
// tests.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/error.h"
#include "platform/ui/mouse_object.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/counting_control.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/typing.h"

namespace {

using test_controls::press;

// Counts what the table asks of a class: its validations, and its Click
// raising error 12 once.
template <class T>
class Probe : public test_controls::Counting<T> {
public:
    bool went_on = false;

protected:
    void on_click() override {
        rt::raise(rt::Fault(rt::kErrVariableNotFound, "", "lcname"),
                  std::source_location::current());
        went_on = true;
    }
};

// A list whose requery fails, as one on a missing row source would.
template <class T>
class FailingRequery : public T {
public:
    int requeries = 0;
    void Requery() override {
        ++requeries;
        rt::raise(rt::Fault{1, "Thisform.aFehlt", ""});
        T::Requery();
    }
};

struct ProbeView {
    ui::Object* object;
    std::function<int()> validations;
    std::function<bool()> went_on;
};

template <class T>
ProbeView add_probe(ui::Object& parent, const std::string& name) {
    auto* p = parent.add_object<Probe<T>>(name);
    return {p, [p] { return p->validations; }, [p] { return p->went_on; }};
}

template <class T>
std::function<int(ui::Object&)> failing_requery() {
    return [](ui::Object& form) {
        auto* box = form.add_object<FailingRequery<T>>("Failing");
        return box ? box->requeries : -1;
    };
}

// When a validated change marks the form: in Valid, or on leaving.
enum class Marks { InValid, OnLeaving };

struct InputClass {
    const char* name;
    std::function<ProbeView(ui::Object&, const std::string&)> add;
    rt::Value before, after;  // a change of the value
    // Valid's protocol: Valid calls Validation; the last Escape passes it at
    // once; a clicked cancel button does too.
    bool validates, escape_passes, cancel_passes;
    Marks marks;
    // A list class: its Init requeries, and errors meanwhile are ignored.
    std::function<int(ui::Object&)> failing_at_init;
    // The popup a right click shows (empty: none) and the class's own bars
    // before the hook's.
    std::string menu;
    std::vector<std::string> own_bars;
};

void PrintTo(const InputClass& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kEditBars{"\\<Ausschneiden", "\\<Kopieren", "\\<Einfügen",
                                         "\\<Löschen",      "\\-",         "\\<Markieren"};

const std::vector<InputClass>& input_classes() {
    static const std::vector<InputClass> table = {
        {"jtextbox", add_probe<basedat::jtextbox>, rt::Value("alt"), rt::Value("neu"), true, true,
         true, Marks::InValid, nullptr, "shortcut", kEditBars},
        {"jcheckbox",
         add_probe<basedat::jcheckbox>,
         rt::Value(false),
         rt::Value(true),
         true,
         true,
         false,
         Marks::InValid,
         nullptr,
         "shortcut",
         {}},
        {"jcheckboxme",
         add_probe<basedat::jcheckboxme>,
         rt::Value(false),
         rt::Value(true),
         true,
         true,
         false,
         Marks::InValid,
         nullptr,
         "shortcut",
         {}},
        {"jspinner",
         add_probe<basedat::jspinner>,
         rt::Value(1.0),
         rt::Value(5.0),
         true,
         true,
         true,
         Marks::InValid,
         nullptr,
         "shortcut",
         {"Cu\\<t", "\\<Copy", "\\<Paste", "Cle\\<ar", "\\-", "Se\\<lect All"}},
        {"jcombobox",
         add_probe<basedat::jcombobox>,
         rt::Value("alt"),
         rt::Value("neu"),
         true,
         false,
         false,
         Marks::OnLeaving,
         failing_requery<basedat::jcombobox>(),
         "shortcut",
         {}},
        {"jcblist",
         add_probe<basedat::jcblist>,
         rt::Value("alt"),
         rt::Value("neu"),
         true,
         false,
         false,
         Marks::OnLeaving,
         failing_requery<basedat::jcblist>(),
         "shortcut",
         {}},
        {"jcbingrid",
         add_probe<basedat::jcbingrid>,
         rt::Value("alt"),
         rt::Value("neu"),
         false,
         false,
         false,
         Marks::OnLeaving,
         failing_requery<basedat::jcbingrid>(),
         "",
         {}},
    };
    return table;
}

// A hook object that adds one bar.
class BarHook : public rt::Object, public basedat::ShortcutMenuHook {
public:
    void ShortcutMenu(ui::Popup& popup) override {
        popup.add_bar("\\<Eins", [] {});
    }
};

class InputClasses : public ::testing::TestWithParam<InputClass> {
protected:
    void SetUp() override {
        press('a', Qt::Key_A, "a");
        form = ui::create_form<test_forms::PlainForm>("frmClasses");
        form->move(20, 20, 400, 300);
        cancel = form->add_object<basedat::jcommandbutton>("cmdCancel");
        cancel->set_property("lCancel", rt::Value(true));
        cancel->move(200, 200, 80, 25);
        next = form->add_object<ui::TextBox>("txtNext");
        next->move(10, 100, 100, 22);
        probe = GetParam().add(*form, GetParam().name);
        probe.object->move(10, 10, 150, 24);
        // The grid's status box refuses the focus until it is enabled.
        if (probe.object->has_property("lreadonly"))
            probe.object->set_property("lreadonly", rt::Value(false));
        probe.object->set_property("lmarkchange", rt::Value(true));
        form->show(0);
        QCursor::setPos(form->widget()->mapToGlobal(QPoint(390, 290)));
    }
    void TearDown() override {
        press('a', Qt::Key_A, "a");
        form->release();
    }
    // Enters the control and changes its value as code would.
    void enter_and_change() {
        ASSERT_TRUE(probe.object->set_focus());
        probe.object->set_property("xoldvalue", GetParam().before);
        probe.object->set_value(GetParam().after);
    }
    bool changed_flag() { return form->get_property("lischanged").as_logical(); }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
    basedat::jcommandbutton* cancel = nullptr;
    ui::TextBox* next = nullptr;
    ProbeView probe{};
};

TEST_P(InputClasses, AnErrorReachesTheFormAndTheControlGoesOn) {
    responder.answer_with([](const ui::DialogRequest&) { return ui::DialogAnswer{1}; });
    probe.object->click();
    EXPECT_TRUE(probe.went_on());
    rt::ArrayRef info = form->get_property("aErrorInfo").as_array();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->at(1, basedat::cnAERR_METHOD).as_text(),
              std::string(GetParam().name) + ".Click");
}

// The last key Escape: Valid passes at once where the class tests it; leaving
// by Escape never validates, and marks only where leaving marks.
TEST_P(InputClasses, EscapeLeavesWithoutValidation) {
    const InputClass& c = GetParam();
    enter_and_change();
    press(27, Qt::Key_Escape, "");
    EXPECT_EQ(rt::canonical_text(probe.object->valid()), ".T.");
    EXPECT_EQ(probe.validations(), c.validates && !c.escape_passes ? 1 : 0);
    int validated = probe.validations();
    typing::send_key(*probe.object, Qt::Key_Escape, "");
    ASSERT_TRUE(next->set_focus());
    EXPECT_EQ(probe.validations(), validated);
    EXPECT_EQ(changed_flag(), c.marks == Marks::OnLeaving);
}

// Leaving towards a clicked cancel button passes Valid at once only where
// the class tests for the button.
TEST_P(InputClasses, ACancelButtonSkipsTheValidationWhereTheClassSaysSo) {
    const InputClass& c = GetParam();
    enter_and_change();
    QCursor::setPos(cancel->widget()->mapToGlobal(QPoint(10, 10)));
    ASSERT_EQ(ui::object_under_mouse(), cancel);
    EXPECT_TRUE(form->move_focus(cancel, ui::FocusCause::Mouse));
    EXPECT_EQ(probe.validations(), c.validates && !c.cancel_passes ? 1 : 0);
}

TEST_P(InputClasses, LeavingAfterAValidatedChangeMarksTheForm) {
    enter_and_change();
    ASSERT_TRUE(next->set_focus());
    EXPECT_TRUE(changed_flag());
}

TEST_P(InputClasses, ARequeryErrorAtInitIsIgnored) {
    const InputClass& c = GetParam();
    if (!c.failing_at_init) {
        EXPECT_FALSE(probe.object->has_property("lrequery"));
        return;
    }
    EXPECT_EQ(c.failing_at_init(*form), 1);
    EXPECT_FALSE(form->member("Failing")->get_property("lrequery").as_logical());
    EXPECT_TRUE(responder.seen().empty());
}

// The class's own popup with the hook's bars; Destroy lets the hook go.
TEST_P(InputClasses, ARightClickShowsTheHooksBarsAndDestroyClearsTheHook) {
    const InputClass& c = GetParam();
    probe.object->set_property("ohook", rt::Value(rt::ObjectRef(std::make_shared<BarHook>())));
    std::vector<std::string> bars = c.own_bars;
    bars.push_back("\\<Eins");
    if (!c.menu.empty()) responder.expect_popup(c.menu, bars).answer(0);
    probe.object->right_click();
    EXPECT_TRUE(responder.verify());
    EXPECT_TRUE(responder.seen().empty() == c.menu.empty());
    probe.object->destroy();
    EXPECT_TRUE(probe.object->get_property("ohook").is_null());
}

INSTANTIATE_TEST_SUITE_P(EveryClass, InputClasses, ::testing::ValuesIn(input_classes()),
                         [](const ::testing::TestParamInfo<InputClass>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
