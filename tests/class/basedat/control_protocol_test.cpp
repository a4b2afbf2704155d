// The common control protocol over the framework's control classes: the
// settings each declares, the route of an error in one of its methods (the
// framework form, a plain form with the global error command or the box, the
// error object), the requery guard, and the shortcut menu of a right click
// with the bars of a hook object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/event_loop_scope.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"
#include "proclib/host_objects.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::ControlTraits;

// What a control of the table did when its Click raised error 12.
struct Raised {
    int tries = 0;
    int line = 0;
    bool went_on = false;
};

template <class T>
class Raising : public T, public Raised {
protected:
    void on_click() override {
        for (;;) {
            ++tries;
            auto where = std::source_location::current();
            line = int(where.line());
            if (rt::raise(rt::Fault(rt::kErrVariableNotFound, "", "lcname"), where) !=
                rt::Resolution::Retry)
                break;
        }
        went_on = true;
    }
};

// A hook object that adds its bars, and one without a ShortcutMenu.
class BarHook : public rt::Object, public basedat::ShortcutMenuHook {
public:
    std::vector<std::string> prompts;
    rt::Value seen_object;
    void ShortcutMenu(ui::Popup& popup) override {
        for (const std::string& p : prompts)
            popup.add_bar(p, [this] { seen_object = *rt::variables().get("loObject"); });
    }
};
class MutedHook : public rt::Object {};

struct Carrier {
    std::string name;
    std::function<ui::Object*(ui::Object& parent, const std::string& name)> add;
    bool routes_errors;
    std::optional<int> nresizeart;
    bool menu;  // shortcut name, hook, own menu on a right click, Destroy clears the hook
};

template <class T>
ui::Object* add_raising(ui::Object& parent, const std::string& name) {
    return parent.add_object<Raising<T>>(name);
}

const std::vector<Carrier>& carriers() {
    static const std::vector<Carrier> table = {
        {"jcheckbox", add_raising<basedat::jcheckbox>, true, std::nullopt, true},
        {"jcheckboxme", add_raising<basedat::jcheckboxme>, true, std::nullopt, true},
        {"jcommandbutton", add_raising<basedat::jcommandbutton>, true, 7, false},
        {"jcontainer", add_raising<basedat::jcontainer>, true, 7, false},
        {"joptionbutton", add_raising<basedat::joptionbutton>, false, 7, false},
    };
    return table;
}

Raised& raised(ui::Object* o) {
    return *dynamic_cast<Raised*>(o);
}

class ControlProtocol : public ::testing::Test {
protected:
    void SetUp() override {
        responder.answer_with([this](const ui::DialogRequest& r) {
            if (r.kind == ui::DialogKind::Box) boxes.push_back(r);
            if (r.kind == ui::DialogKind::Popup) popups.push_back(r);
            return ui::DialogAnswer{r.kind == ui::DialogKind::Box ? box_answer : popup_answer};
        });
    }
    void TearDown() override {
        for (auto& f : forms) f->release();
        proclib::host::remove_all();
        rt::set_error_command("");
    }
    std::shared_ptr<test_forms::PlainForm> framework_form() {
        auto f = ui::create_form<test_forms::PlainForm>("frmProto");
        forms.push_back(f);
        return f;
    }
    std::shared_ptr<ui::Form> plain_form() {
        auto f = ui::create_form<ui::Form>();
        forms.push_back(f);
        return f;
    }
    std::shared_ptr<proclib::HostObject> error_object(std::function<rt::Value()> answer) {
        auto o = std::make_shared<proclib::HostObject>("oError");
        o->define("ErrorHandler", [this, answer](const std::vector<rt::Value>& args) {
            handler_args.push_back(args);
            return answer();
        });
        proclib::host::install("oError", o);
        return o;
    }
    static std::string method_cell(basedat::jform& f, size_t row) {
        return f.get_property("aErrorInfo").as_array()->at(row, basedat::cnAERR_METHOD).as_text();
    }

    ui::GTestResponder responder;
    std::vector<std::shared_ptr<ui::Form>> forms;
    std::vector<ui::DialogRequest> boxes, popups;
    std::vector<std::vector<rt::Value>> handler_args;
    int box_answer = 1;
    int popup_answer = 0;
};

TEST_F(ControlProtocol, EachClassDeclaresItsSettings) {
    auto form = framework_form();
    for (const Carrier& c : carriers()) {
        SCOPED_TRACE(c.name);
        ui::Object* o = c.add(*form, "X" + c.name);
        EXPECT_EQ(o->class_chain()[0], c.name);
        EXPECT_EQ(o->get_property("nactivate").as_number(), 1);
        EXPECT_EQ(o->has_property("nresizeart"), c.nresizeart.has_value());
        EXPECT_EQ(o->get_property("nresizeart").is_null()
                      ? std::nullopt
                      : std::optional<int>(int(o->get_property("nresizeart").as_number())),
                  c.nresizeart);
        EXPECT_EQ(o->has_property("cshortcutmenuname"), c.name != "joptionbutton");
        if (o->has_property("cshortcutmenuname")) {
            EXPECT_EQ(o->get_property("cshortcutmenuname").as_text(), "shortcut");
        }
        EXPECT_EQ(o->has_property("ohook"), c.name != "joptionbutton");
        if (o->has_property("ohook")) {
            EXPECT_TRUE(o->get_property("ohook").is_null());
        }
        EXPECT_EQ(o->has_error_code(), c.routes_errors);
        EXPECT_FALSE(o->has_property("lrequery"));
    }
}

// On a framework form the form records the error under the control's
// qualified method, and the control goes on after the failing statement.
TEST_F(ControlProtocol, AnErrorInEachClassReachesTheForm) {
    auto form = framework_form();
    size_t row = 0;
    for (const Carrier& c : carriers()) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        ui::Object* o = c.add(*form, "X" + c.name);
        if (!c.routes_errors) box_answer = 5;  // the platform's box: Ignore
        o->click();
        box_answer = 1;
        EXPECT_TRUE(raised(o).went_on);
        ASSERT_EQ(boxes.size(), 1u);
        if (!c.routes_errors) {
            EXPECT_EQ(boxes[0].title, "Error 12");
            continue;
        }
        ++row;
        EXPECT_EQ(method_cell(*form, row), "X" + c.name + ".Click");
        EXPECT_NE(boxes[0].text.find("Methode:\tfrmProto.X" + c.name + ".Click"),
                  std::string::npos);
    }
}

// A button in a framework container: the container passes the error on with
// its own name in front, and the form's retry reaches the button.
TEST_F(ControlProtocol, AContainerRelaysTheResolutionOfTheForm) {
    int answers = 0;
    error_object([&] { return rt::Value(++answers == 1 ? "RETRY" : "CONTINUE"); });
    auto form = framework_form();
    auto* box = form->add_object<basedat::jcontainer>("Jcontainer1");
    // A container without error code, as a plain page is, is skipped.
    auto* plain = box->add_object<ui::Container>("Plain1");
    ui::Object* button = add_raising<basedat::jcommandbutton>(*plain, "Jcommandbutton1");
    button->click();
    EXPECT_EQ(raised(button).tries, 2);
    EXPECT_TRUE(raised(button).went_on);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(handler_args.size(), 2u);
    EXPECT_EQ(handler_args[0][1].as_text(), "frmProto.Jcontainer1.Jcommandbutton1.Click");
    EXPECT_EQ(method_cell(*form, 1), "Jcontainer1.Jcommandbutton1.Click");
    rt::ArrayRef details = proclib::host::object("oError")->get_property("aerrors").as_array();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->at(1, 1).as_number(), rt::kErrVariableNotFound);
}

// Without framework form, error object and command: the generic box for at
// most ten seconds, then the statement after the failing one.
TEST_F(ControlProtocol, APlainFormShowsTheGenericBox) {
    auto form = plain_form();
    ui::Object* button = add_raising<basedat::jcommandbutton>(*form, "Jcommandbutton1");
    box_answer = -1;  // timed out
    button->click();
    EXPECT_TRUE(raised(button).went_on);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error #12 occurred in line " + std::to_string(raised(button).line) +
                                 " of Click in object Jcommandbutton1");
    EXPECT_EQ(boxes[0].type, 4096);
    EXPECT_EQ(boxes[0].title, ui::main_window().caption());
    EXPECT_EQ(boxes[0].timeout_ms, 10000);
}

TEST_F(ControlProtocol, TheGlobalErrorCommandInItsThreeForms) {
    std::vector<std::vector<std::string>> calls;
    auto record = [&](rt::Arguments& a) {
        std::vector<std::string> seen;
        for (size_t i = 0; i < a.count(); ++i) seen.push_back(rt::canonical_text(a[i]));
        calls.push_back(seen);
        return rt::Value("CANCEL");
    };
    rt::procedures().add("protolog", record);
    rt::procedures().add("protoanswer", record);
    struct Case {
        std::string command;
        bool cancelled;
        size_t calls, boxes;
    };
    const std::vector<Case> cases = {
        {"do protolog with program(), error(), lineno()", false, 1, 0},
        {"protoanswer(program(), error(), lineno())", true, 1, 0},
        {"* nothing", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        calls.clear();
        boxes.clear();
        rt::set_error_command(c.command);
        auto form = plain_form();
        ui::Object* button = add_raising<basedat::jcommandbutton>(*form, "Jcommandbutton1");
        auto cancel = rt::run_catching_cancel([&] { button->click(); });
        EXPECT_EQ(cancel.has_value(), c.cancelled);
        EXPECT_EQ(raised(button).went_on, !c.cancelled);
        ASSERT_EQ(calls.size(), c.calls);
        EXPECT_EQ(boxes.size(), c.boxes);
        if (c.calls == 0) continue;
        ASSERT_EQ(calls[0].size(), 3u);
        EXPECT_EQ(calls[0][0], "Jcommandbutton1.Click");
        EXPECT_EQ(calls[0][1], "12");
        EXPECT_EQ(calls[0][2], std::to_string(raised(button).line));
    }
    rt::procedures().remove("protolog");
    rt::procedures().remove("protoanswer");
}

// The error object without a framework form: it receives the qualified
// name; what is not continue, retry or cancel counts as continue.
TEST_F(ControlProtocol, TheErrorObjectAnswersWithoutAForm) {
    struct Case {
        rt::Value answer;
        bool cancelled;
    };
    const std::vector<Case> cases = {
        {rt::Value("CLOSEFORM"), false}, {rt::Value(""), false},
        {rt::Value(5), false},           {rt::Value(), false},
        {rt::Value("CANCEL"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::canonical_text(c.answer));
        handler_args.clear();
        error_object([&] { return c.answer; });
        auto form = plain_form();
        ui::Object* button = add_raising<basedat::jcommandbutton>(*form, "Jcommandbutton1");
        auto cancel = rt::run_catching_cancel([&] { button->click(); });
        EXPECT_EQ(cancel.has_value(), c.cancelled);
        EXPECT_EQ(raised(button).went_on, !c.cancelled);
        ASSERT_EQ(handler_args.size(), 1u);
        EXPECT_EQ(handler_args[0][0].as_number(), rt::kErrVariableNotFound);
        EXPECT_EQ(handler_args[0][1].as_text(), "Jcommandbutton1.Click");
        EXPECT_EQ(handler_args[0][2].as_number(), raised(button).line);
    }
    EXPECT_TRUE(boxes.empty());
}

// A control with the requery guard ignores an error while it fills its list:
// nothing is shown and the error object's details stay as they were.
TEST_F(ControlProtocol, TheRequeryGuardIgnoresErrorsSilently) {
    class Filling : public basedat::control<ui::CommandButton> {
    public:
        Filling() : control(ControlTraits{.requery_guard = true}) {}
    };
    auto o = error_object([] { return rt::Value("CONTINUE"); });
    o->add_property("aerrors", rt::Value("before"));
    auto form = framework_form();
    ui::Object* box = add_raising<Filling>(*form, "Filling1");
    EXPECT_FALSE(box->get_property("lrequery").as_logical());
    box->set_property("lrequery", rt::Value(true));
    box->click();
    EXPECT_TRUE(raised(box).went_on);
    EXPECT_TRUE(handler_args.empty());
    EXPECT_EQ(o->get_property("aerrors").as_text(), "before");
    box->set_property("lrequery", rt::Value(false));
    box->click();
    EXPECT_EQ(handler_args.size(), 1u);
    EXPECT_FALSE(o->get_property("aerrors").is_text());
}

// A right click shows the control's own bars and then the hook's, built anew
// each time; the chosen bar's action reaches the control as loObject.
TEST_F(ControlProtocol, ARightClickShowsTheMenuWithTheHooksBars) {
    auto form = framework_form();
    auto hook = std::make_shared<BarHook>();
    hook->prompts = {"\\<Eins", "\\-", "\\<Zwei"};
    for (const Carrier& c : carriers()) {
        SCOPED_TRACE(c.name);
        popups.clear();
        ui::Object* o = c.add(*form, "X" + c.name);
        if (o->has_property("ohook")) o->set_property("ohook", rt::Value(rt::ObjectRef(hook)));
        popup_answer = 3;
        o->right_click();
        o->right_click();
        if (!c.menu) {
            EXPECT_TRUE(popups.empty());
            continue;
        }
        ASSERT_EQ(popups.size(), 2u);
        for (const ui::DialogRequest& p : popups) {
            EXPECT_EQ(p.text, "shortcut");
            ASSERT_EQ(p.bars.size(), 3u);
            EXPECT_EQ(p.bars[2].prompt, "\\<Zwei");
        }
        EXPECT_EQ(hook->seen_object.as_object().get(), o);
        hook->seen_object = rt::Value();
    }
}

TEST_F(ControlProtocol, NoBarsNoMenu) {
    auto form = framework_form();
    auto* box = form->add_object<basedat::jcheckbox>("Jcheckbox1");
    box->right_click();  // null hook, no bars of its own
    box->set_property("ohook", rt::Value(rt::ObjectRef(std::make_shared<MutedHook>())));
    box->right_click();
    box->set_property("ohook", rt::Value(rt::ObjectRef(std::make_shared<BarHook>())));
    box->right_click();  // a hook that adds nothing
    EXPECT_TRUE(popups.empty());
}

TEST_F(ControlProtocol, DestroyClearsTheHookWhereTheClassSaysSo) {
    auto form = framework_form();
    for (const Carrier& c : carriers()) {
        SCOPED_TRACE(c.name);
        ui::Object* o = c.add(*form, "X" + c.name);
        if (!o->has_property("ohook")) continue;
        o->set_property("ohook", rt::Value(rt::ObjectRef(std::make_shared<BarHook>())));
        o->destroy();
        EXPECT_EQ(o->get_property("ohook").is_null(), c.menu);
    }
}

TEST_F(ControlProtocol, ReleaseAndSetEnabled) {
    auto form = framework_form();
    auto* box = form->add_object<basedat::jcontainer>("Jcontainer1");
    auto* inner = box->add_object<basedat::jcommandbutton>("Jcommandbutton1");
    box->SetEnabled(false);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(inner->enabled());
    inner->SetEnabled(false);
    EXPECT_FALSE(inner->enabled());
    box->Release();
    EXPECT_EQ(form->member("Jcontainer1"), nullptr);
}

}  // namespace
