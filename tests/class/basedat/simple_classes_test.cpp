// The simple visual and non-visual classes: each one's settings, where its
// errors go, what a right click shows and what Destroy drops, in one table;
// the command group's SetEnabled, the timer without interval, the graphical
// check box and the composite control's border.
#include <gtest/gtest.h>

#include <QFrame>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

// Wraps a class under test so that a click on it raises a fault; everything else is inherited, so
// the other tests still see T's own settings. The wrapper must not show up in class_chain(),
// because the tests expect T's name at index 0 and T's parent at index 1.
template <class T>
class Raising : public T {
public:
    bool went_on = false;

protected:
    void on_click() override {
        rt::raise(rt::Fault(rt::kErrVariableNotFound, "", "lcname"));
        went_on = true;
    }
};

// Adds exactly one bar, so a popup that holds this prompt and nothing else was filled by the hook
// and not by the class itself.
class BarHook : public rt::Object, public basedat::ShortcutMenuHook {
public:
    void ShortcutMenu(ui::Popup& popup) override { popup.add_bar("\\<Haken"); }
};

// OwnMenu expects one popup filled by the hook, FormsMenus expects the procedure named in the
// form's caddmenu to run and no popup from the object, and None expects neither.
enum class RightClick { None, OwnMenu, FormsMenus };

// One row of expectations per class, read by all the parameterized tests below. A new class needs
// only a new row in kClasses.
struct ClassCase {
    const char* name;
    // Returns the common base type, so that functions for unrelated classes fit into one table.
    std::function<ui::Object*(ui::Object& form, const std::string& name)> add;
    bool routes_errors;
    // An empty optional expects the property to be missing altogether, which is different from a
    // property that holds 0.
    std::optional<int> nactivate, nresizeart;
    bool shortcut_name;  // cshortcutmenuname "shortcut"
    bool hook;           // ohook, null at first
    RightClick right_click;
    // Looked at only where hook is true; the Destroy test returns early for the other rows.
    bool destroy_clears_hook;
    std::function<void(ui::Object&)> own;  // the class's own settings
};

// Googletest finds this by argument-dependent lookup and prints the class name for a failed row
// instead of the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives each class a function of the same signature, so that add<basedat::jlabel> can stand in the
// table as a plain value.
template <class T>
ui::Object* add(ui::Object& form, const std::string& name) {
    return form.add_object<Raising<T>>(name);
}

void no_more(ui::Object&) {}

const ClassCase kClasses[] = {
    {"jlabel", add<basedat::jlabel>, true, 1, 7, true, true, RightClick::FormsMenus, true,
     [](ui::Object& o) { EXPECT_EQ(o.caption(), "Label1"); }},
    {"jimage", add<basedat::jimage>, true, 1, 7, true, true, RightClick::OwnMenu, false,
     [](ui::Object& o) { EXPECT_EQ(o.number(ui::Prop::Stretch), 1); }},
    {"jseparator", add<basedat::jseparator>, false, std::nullopt, std::nullopt, false, false,
     RightClick::None, false, no_more},
    {"jcontrol", add<basedat::jcontrol>, true, 1, std::nullopt, true, true, RightClick::None, false,
     [](ui::Object& o) {
         EXPECT_EQ(o.number(ui::Prop::BorderWidth), 0);
         // The cast is unchecked, so this row relies on the control's widget being a QFrame.
         EXPECT_EQ(static_cast<QFrame*>(o.widget())->frameShape(), QFrame::NoFrame);
     }},
    {"jcustom", add<basedat::jcustom>, true, 1, std::nullopt, false, true, RightClick::None, false,
     no_more},
    {"jtimer", add<basedat::jtimer>, true, std::nullopt, std::nullopt, false, true,
     RightClick::None, true, [](ui::Object& o) { EXPECT_EQ(o.number(ui::Prop::Interval), 0); }},
    {"jcommandgroup", add<basedat::jcommandgroup>, true, 1, 7, true, true, RightClick::None, false,
     [](ui::Object& o) {
         auto& group = dynamic_cast<ui::CommandGroup&>(o);
         // Asserts rather than expects, because the next lines index both buttons. The assertion
         // leaves only this lambda, not the test that called it.
         ASSERT_EQ(group.buttons().size(), 2u);
         EXPECT_EQ(group.buttons()[0]->caption(), "Command1");
         EXPECT_EQ(group.buttons()[1]->caption(), "Command2");
     }},
    {"jcheckboxgraphical", add<basedat::jcheckboxgraphical>, true, 1, std::nullopt, true, true,
     RightClick::OwnMenu, true,
     [](ui::Object& o) {
         // Index 0 is the class itself and index 1 its parent, so this pins the inheritance as
         // well as the settings that follow.
         EXPECT_EQ(o.class_chain()[1], "jcheckbox");
         EXPECT_EQ(o.get_property("Style").as_number(), 1);
         EXPECT_EQ(o.width(), 23);
         EXPECT_EQ(o.height(), 23);
         EXPECT_EQ(o.caption(), "");
         EXPECT_FALSE(o.logical(ui::Prop::AutoSize));
     }},
    {"_mouseoverfx", add<basedat::_mouseoverfx>, true, 1, std::nullopt, false, true,
     RightClick::None, false, no_more},
    {"jline", add<basedat::jline>, true, 1, 7, true, true, RightClick::FormsMenus, true, no_more},
    {"jpageframe", add<basedat::jpageframe>, true, 1, 7, true, true, RightClick::FormsMenus, true,
     [](ui::Object& o) {
         EXPECT_EQ(dynamic_cast<ui::PageFrame&>(o).pages().size(), 2u);
         EXPECT_EQ(o.number(ui::Prop::TabStyle), 1);
         EXPECT_FALSE(o.tab_stop());
     }},
    {"jshape", add<basedat::jshape>, true, 1, 7, true, true, RightClick::OwnMenu, true,
     [](ui::Object& o) { EXPECT_EQ(o.number(ui::Prop::BackStyle), 0); }},
    {"jshapecursor", add<basedat::jshapecursor>, true, 1, 7, true, true, RightClick::OwnMenu, true,
     [](ui::Object& o) {
         EXPECT_EQ(o.class_chain()[1], "jshape");
         EXPECT_EQ(o.number(ui::Prop::BackStyle), 0);
         EXPECT_EQ(o.number(ui::Prop::BorderWidth), 2);
         EXPECT_EQ(o.get_property("nkoordinate").as_number(), 0);
     }},
    {"jgridimage", add<basedat::jgridimage>, true, 1, 7, true, true, RightClick::OwnMenu, false,
     [](ui::Object& o) {
         EXPECT_EQ(o.class_chain()[1], "jimage");
         EXPECT_EQ(o.number(ui::Prop::Stretch), 1);
     }},
    {"jgridcontainerimage", add<basedat::jgridcontainerimage>, false, std::nullopt, std::nullopt,
     false, false, RightClick::None, false,
     [](ui::Object& o) {
         ui::Object* image = o.member("Image1");
         ASSERT_TRUE(image);
         EXPECT_EQ(image->base_kind(), ui::BaseKind::Image);
         EXPECT_EQ(o.objects().size(), 1u);
     }},
};

class SimpleClass : public ::testing::TestWithParam<ClassCase> {
protected:
    // The responder and the menu procedure are in place before the object exists, so that any box,
    // popup or form menu the test triggers is recorded instead of waiting for a user.
    void SetUp() override {
        responder.answer_with([this](const ui::DialogRequest& r) {
            if (r.kind == ui::DialogKind::Box) boxes.push_back(r);
            if (r.kind == ui::DialogKind::Popup) popups.push_back(r);
            // A box gets kIgnore as its answer; every other kind of dialog, popups included, gets
            // 0.
            return ui::DialogAnswer{r.kind == ui::DialogKind::Box ? kIgnore : 0};
        });
        rt::procedures().add("mnuSimple.mpr", [this](rt::Arguments&) {
            ++forms_menus;
            return rt::Value(true);
        });
        form = ui::create_form<test_forms::PlainForm>("frmSimple");
        // The name is given without its extension, while the procedure is registered as
        // "mnuSimple.mpr". The FormsMenus rows pass only if the one leads to the other.
        form->set_property("caddmenu", rt::Value("mnuSimple"));
        // The names matter: the error test looks for "frmSimple.X1.Click", built from the form's
        // name, this name and the method.
        object = GetParam().add(*form, "X1");
        ASSERT_TRUE(object);
    }
    void TearDown() override {
        // The registered procedure captures this fixture, so it has to go before the fixture does;
        // otherwise a later call by that name would reach a dead object.
        rt::procedures().remove("mnuSimple.mpr");
        form->release();
        ui::main_window().menu_bar().clear();
        ui::main_window().menu_bar().set_automatic(false);
    }
    static constexpr int kIgnore = 5;  // the platform's box

    ui::GTestResponder responder;
    std::vector<ui::DialogRequest> boxes, popups;
    int forms_menus = 0;
    std::shared_ptr<test_forms::PlainForm> form;
    ui::Object* object = nullptr;
};

TEST_P(SimpleClass, DeclaresItsSettings) {
    const ClassCase& c = GetParam();
    EXPECT_EQ(object->class_chain()[0], c.name);
    // Asks has_property first, so that a missing property becomes an empty optional and can be
    // compared directly with the table's value.
    auto setting = [&](const char* name) -> std::optional<int> {
        if (!object->has_property(name)) return std::nullopt;
        return int(object->get_property(name).as_number());
    };
    EXPECT_EQ(setting("nactivate"), c.nactivate);
    EXPECT_EQ(setting("nresizeart"), c.nresizeart);
    EXPECT_EQ(object->has_property("cshortcutmenuname"), c.shortcut_name);
    if (c.shortcut_name) {
        EXPECT_EQ(object->get_property("cshortcutmenuname").as_text(), "shortcut");
    }
    EXPECT_EQ(object->has_property("ohook"), c.hook);
    if (c.hook) {
        EXPECT_TRUE(object->get_property("ohook").is_null());
    }
    c.own(*object);
}

// The click runs Raising::on_click, and the fault must end in exactly one box whichever way it
// takes. Classes that route errors also leave a record in the form's aErrorInfo.
TEST_P(SimpleClass, AnErrorInItsMethodReachesTheFormOrTheBox) {
    const ClassCase& c = GetParam();
    object->click();
    ASSERT_EQ(boxes.size(), 1u);
    if (c.routes_errors) {
        EXPECT_NE(boxes[0].text.find("Methode:\tfrmSimple.X1.Click"), std::string::npos);
        // Row 1 of the array holds the method without the form's name, "X1.Click", whereas the box
        // text carries the full path.
        EXPECT_EQ(
            form->get_property("aErrorInfo").as_array()->at(1, basedat::cnAERR_METHOD).as_text(),
            "X1.Click");
    } else {
        EXPECT_EQ(boxes[0].title, "Error 12");  // no code of its own: the platform's box
    }
}

TEST_P(SimpleClass, ARightClickShowsWhatTheClassShows) {
    const ClassCase& c = GetParam();
    auto hook = std::make_shared<BarHook>();
    // The hook is set even for classes expected to show nothing, such as jcontrol, so for them the
    // test also proves that a hook alone brings up no menu.
    if (c.hook) object->set_property("ohook", rt::Value(rt::ObjectRef(hook)));
    object->right_click();
    // For jlabel this expects one run of the form's menu and no popup; for jimage no run and one
    // popup; for jtimer neither.
    EXPECT_EQ(forms_menus, c.right_click == RightClick::FormsMenus ? 1 : 0);
    ASSERT_EQ(popups.size(), c.right_click == RightClick::OwnMenu ? 1u : 0u);
    if (!popups.empty()) {
        ASSERT_EQ(popups[0].bars.size(), 1u);
        EXPECT_EQ(popups[0].bars[0].prompt, "\\<Haken");
    }
}

TEST_P(SimpleClass, DestroyDropsTheHookWhereTheClassSaysSo) {
    const ClassCase& c = GetParam();
    if (!c.hook) return;
    auto hook = std::make_shared<BarHook>();
    object->set_property("ohook", rt::Value(rt::ObjectRef(hook)));
    // Calls destroy directly while the form still holds the object, so the property can be read
    // afterwards. The form itself is released in TearDown.
    object->destroy();
    // Checks both directions: jlabel must have dropped the hook, while jimage must still have it.
    EXPECT_EQ(object->get_property("ohook").is_null(), c.destroy_clears_hook);
}

// Googletest advises against underscores in test names, so a leading one is cut: "_mouseoverfx"
// runs as "mouseoverfx". The resulting names must stay unique.
INSTANTIATE_TEST_SUITE_P(Classes, SimpleClass, ::testing::ValuesIn(kClasses), [](const auto& info) {
    std::string name = info.param.name;
    return name[0] == '_' ? name.substr(1) : name;
});

TEST(Jcommandgroup, SetEnabledSwitchesEveryButtonAndThenTheGroup) {
    class Watched : public basedat::jcommandgroup {
    public:
        std::vector<bool> buttons_when_group_changed;
        Watched() {
            // Runs when the group's Enabled is assigned and notes each button's state at that
            // moment, before it passes the value on to the property.
            on_assign(ui::Prop::Enabled.name(), [this](const rt::Value& v) {
                for (ui::Object* b : buttons()) buttons_when_group_changed.push_back(b->enabled());
                set_property(ui::Prop::Enabled.name(), v);
            });
        }
    };
    auto form = ui::create_form<test_forms::PlainForm>("frmGroup");
    auto* group = form->add_object<Watched>("Group1");
    group->SetEnabled(false);
    EXPECT_FALSE(group->enabled());
    for (ui::Object* b : group->buttons()) EXPECT_FALSE(b->enabled());
    // Two entries, both false: the buttons were already disabled when the group's turn came, and
    // the group was assigned only once. With the order reversed they would read true.
    EXPECT_EQ(group->buttons_when_group_changed, (std::vector<bool>{false, false}));
    group->SetEnabled(true);
    EXPECT_TRUE(group->enabled());
    for (ui::Object* b : group->buttons()) EXPECT_TRUE(b->enabled());
    form->release();
}

TEST(Jtimer, WithoutAnIntervalItNeverFires) {
    class Counting : public basedat::jtimer {
    public:
        int fired = 0;

    protected:
        void on_timer() override { ++fired; }
    };
    rt::set_test_clock(rt::DateTime::from_parts(2026, 1, 5, 9, 0, 0).value());
    auto form = ui::create_form<test_forms::PlainForm>("frmTimer");
    auto* timer = form->add_object<Counting>("Timer1");
    // Enabled explicitly, so that the missing interval is the only thing left to keep the timer
    // quiet.
    timer->set_enabled(true);
    // This is 3,600 times the step that is enough for one firing further down.
    rt::advance_test_clock(3'600'000);
    ui::process_events();
    EXPECT_EQ(timer->fired, 0);
    // The counterpart: the same timer fires once an interval is set, so the zero above is not due
    // to a timer that cannot fire at all.
    timer->set(ui::Prop::Interval, rt::Value(1000));
    rt::advance_test_clock(1000);
    ui::process_events();
    EXPECT_EQ(timer->fired, 1);
    form->release();
    // The test clock outlives this test unless it is cleared, and later tests would then see a
    // stopped time.
    rt::clear_test_clock();
}

}  // namespace
