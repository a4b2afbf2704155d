// The form launchers with form classes and form files of the procedure
// registry: results through uretval and x_RetVal, the form's life after the
// launcher, the hourglass, nested result slots, the arguments handed on, and
// the single-form and active-form lookups.
#include "proclib/form_launchers.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/main_window.h"
#include "platform/ui/mouse_pointer.h"
#include "proclib/procedure_registry.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using rt::Value;

// Registered by the tests as the class to launch; TearDown removes it, so no test finds another's
// entry.
constexpr const char* kClass = "frmlaunched";
// Public variable that keeps a form alive in one of the behaviours; released in TearDown.
constexpr const char* kHolder = "goheld";

// A modal form that does one thing once its modal loop runs; like the modal
// dialog class, it hands uretval to the nearest x_RetVal while it unloads.
class ActingForm : public ui::Form {
public:
    using Act = std::function<void(ActingForm&)>;
    // The act decides how the form ends, writes_slot whether its unload passes the result on, and
    // refuses whether its Init turns the creation down.
    ActingForm(Act act, bool writes_slot, bool refuses)
        : act_(std::move(act)), writes_slot_(writes_slot), refuses_(refuses) {
        set_name("frmActing");
        set(ui::Prop::WindowType, Value(1));
        // Starts as true, so a form that closes without setting it still answers true and not the
        // slot's initial false.
        add_property("uretval", Value(true));
    }
    // Stays -1 for a form that was never shown.
    int pointer_shown = -1;  // the main window's pointer while the form was shown

protected:
    bool on_init() override { return !refuses_; }
    // The act is put off to the next turn of the event loop, because closing or hiding inside
    // on_show would end the form before the launcher's modal loop had begun. With the widget as
    // context, the timer does not fire once the widget is gone.
    void on_show(int style) override {
        ui::Form::on_show(style);
        pointer_shown = int(ui::main_window().number(ui::Prop::MousePointer));
        QTimer::singleShot(0, widget(), [this] { ui::dispatch([this] { act_(*this); }); });
    }
    // The value is handed on in two ways, by the variable and as the return value. Leaving out the
    // first shows what a launcher answers when nobody fills its slot.
    rt::Value on_unload() override {
        Value result = get_property("uretval");
        if (writes_slot_) rt::variables().set("x_RetVal", result);
        return result;
    }

private:
    Act act_;
    bool writes_slot_, refuses_;
};

class LauncherTest : public ::testing::Test {
protected:
    // Starts from an arrow rather than the default pointer, so the tests can tell putting back the
    // former pointer from a mere reset.
    void SetUp() override {
        ui::main_window().set(ui::Prop::MousePointer, Value(ui::kPointerArrow));
    }
    void TearDown() override {
        rt::procedures().remove(kClass);
        rt::variables().release(kHolder);
        // Goes through a copy, because releasing a form can change the main window's list while it
        // is being walked.
        for (const auto& form : std::vector(ui::main_window().forms())) form->release();
        ui::main_window().set(ui::Prop::MousePointer, Value(ui::kPointerDefault));
    }
    // Registers kClass; its forms act so and are kept in `made`.
    void define(ActingForm::Act act, bool writes_slot = true, bool refuses = false) {
        rt::procedures().add(kClass, [=, this](rt::Arguments&) {
            auto form = ui::create_form<ActingForm>(act, writes_slot, refuses);
            // Held weakly, so that the fixture does not itself keep the form alive and spoil the
            // checks on its life.
            made = form;
            return Value(rt::ObjectRef(form));
        });
    }
    // A form counts as alive only if the object still exists and has not been released; an object
    // kept by a reference can already be released.
    bool alive() const {
        auto form = made.lock();
        return form && !form->released();
    }
    int pointer() const { return int(ui::main_window().number(ui::Prop::MousePointer)); }

    ui::GTestResponder responder;
    std::weak_ptr<ActingForm> made;
};

// ---- What the form does, crossed with the two launchers -------------------

struct Behaviour {
    const char* name;
    ActingForm::Act act;
    // False leaves the launcher's slot at its initial value.
    bool writes_slot;
    bool refuses;
    Value modal_result;  // DoModalForm's answer; the form is released after it
    Value form_result;   // DoForm's answer
    // Expected after DoForm alone; DoModalForm releases the form in every row.
    bool alive_after_form;
};

void PrintTo(const Behaviour& b, std::ostream* os) {
    test_cases::print_fields(os, b.name);
}

// Sets the result before the release, since on_unload reads it then. Without a result the true
// from the constructor stays.
void close_with(ActingForm& f, std::optional<int> result) {
    if (result) f.set_property("uretval", Value(*result));
    f.release();
}
// Hiding ends the modal loop without unloading the form, so no slot has been written yet and the
// launcher has to fetch the 7 from uretval.
void hide_with(ActingForm& f, int result) {
    f.set_property("uretval", Value(result));
    f.hide();
}

// DoModalForm answers with the slot: 5 when the form wrote it, false when it did not or was
// refused. DoForm answers true once the form is gone and gives uretval only for a form that merely
// hid itself. Such a form survives DoForm if something else holds it.
const Behaviour kBehaviours[] = {
    {"closes_after_writing_the_slot", [](ActingForm& f) { close_with(f, 5); }, true, false,
     Value(5), Value(true), false},
    {"closes_with_its_untouched_uretval", [](ActingForm& f) { close_with(f, std::nullopt); }, true,
     false, Value(true), Value(true), false},
    {"hides_itself", [](ActingForm& f) { hide_with(f, 7); }, true, false, Value(7), Value(7),
     false},
    {"hides_itself_held_by_a_variable",
     [](ActingForm& f) {
         // This second reference keeps the form alive when DoForm lets go of its own; DoModalForm
         // releases the form in spite of it.
         rt::variables().declare_public(kHolder) = Value(f.shared_from_this());
         hide_with(f, 7);
     },
     true, false, Value(7), Value(7), true},
    {"closes_without_writing_the_slot", [](ActingForm& f) { close_with(f, 3); }, false, false,
     Value(false), Value(true), false},
    {"init_refuses", [](ActingForm&) { FAIL() << "a refused form was shown"; }, true, true,
     Value(false), Value(true), false},
};

class LauncherBehaviour : public LauncherTest, public ::testing::WithParamInterface<Behaviour> {};

TEST_P(LauncherBehaviour, DoModalFormAnswersAndReleases) {
    const Behaviour& b = GetParam();
    define(b.act, b.writes_slot, b.refuses);
    const Value result = proclib::DoModalForm(kClass);
    EXPECT_EQ(rt::equals(result, b.modal_result), true) << canonical_text(result);
    EXPECT_FALSE(alive());
    EXPECT_EQ(pointer(), ui::kPointerArrow);
    // The object may already be freed, and then there is nothing left to ask; the pointer is
    // checked only where a reference kept it.
    if (auto form = made.lock()) {
        EXPECT_EQ(form->pointer_shown, ui::kPointerHourglass);
    }
    // The slot belongs to the call and must not stay behind as a variable of the caller.
    EXPECT_FALSE(rt::variables().exists("x_RetVal"));
}

// The same forms as above, but DoForm merely drops its reference, so the form's life depends on
// who else holds it.
TEST_P(LauncherBehaviour, DoFormAnswersAndLetsGo) {
    const Behaviour& b = GetParam();
    define(b.act, b.writes_slot, b.refuses);
    const Value result = proclib::DoForm(kClass);
    EXPECT_EQ(rt::equals(result, b.form_result), true) << canonical_text(result);
    EXPECT_EQ(alive(), b.alive_after_form);
    EXPECT_EQ(pointer(), ui::kPointerArrow);
    if (auto form = made.lock()) {
        EXPECT_EQ(form->pointer_shown, ui::kPointerHourglass);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, LauncherBehaviour, ::testing::ValuesIn(kBehaviours),
                         test_cases::by_name);

// A creation that raises, or a class that nothing registered: the error goes
// on to the caller and the hourglass does not stay.
struct Failure {
    const char* name;
    // False leaves the class out of the registry, so that the lookup itself fails.
    bool registered;
    int error;
    std::function<Value()> launch;
};

void PrintTo(const Failure& f, std::ostream* os) {
    test_cases::print_fields(os, f.name, f.registered, f.error);
}

class LauncherFailure : public LauncherTest, public ::testing::WithParamInterface<Failure> {};

// The hourglass is set before the form is created, so an error on the way has to pass through the
// code that puts the arrow back. The registered entry raises before it makes a form.
TEST_P(LauncherFailure, RaisesAndPutsThePointerBack) {
    const Failure& f = GetParam();
    if (f.registered)
        rt::procedures().add(kClass, [](rt::Arguments&) {
            rt::raise(rt::Fault(rt::kErrNotAnObject));
            return Value(false);
        });
    const std::optional<rt::Error> error = rt::error_of([&] { f.launch(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, f.error);
    EXPECT_EQ(pointer(), ui::kPointerArrow);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LauncherFailure,
    ::testing::Values(Failure{"modal_creation_raises", true, rt::kErrNotAnObject,
                              [] { return proclib::DoModalForm(kClass); }},
                      Failure{"form_creation_raises", true, rt::kErrNotAnObject,
                              [] { return proclib::DoForm(kClass); }},
                      Failure{"modal_class_missing", false, rt::kErrClassNotFound,
                              [] { return proclib::DoModalForm(kClass); }},
                      Failure{"form_class_missing", false, rt::kErrClassNotFound,
                              [] { return proclib::DoForm(kClass); }},
                      Failure{"form_file_missing", false, rt::kErrFileNotFound,
                              [] { return proclib::RunForm("frmnowhere"); }},
                      Failure{"five_arguments", true, rt::kErrInvalidArgument,
                              [] {
                                  // Four arguments are the most a launcher hands on. The expected
                                  // error differs from the one the entry raises, which shows that
                                  // the fifth is refused before the entry is called. The launcher
                                  // takes its arguments by reference, hence the named variable.
                                  rt::Arguments five(std::vector<Value>(5, Value(1)));
                                  return proclib::DoModalForm(kClass, five);
                              }}),
    test_cases::by_name);

// ---- Result slots ---------------------------------------------------------

// The inner call's form writes the inner slot; the outer form's slot is still
// untouched when the inner call returns.
TEST_F(LauncherTest, NestedCallsEachHaveTheirOwnSlot) {
    constexpr const char* kInner = "frminner";
    rt::procedures().add(kInner, [](rt::Arguments&) {
        return Value(rt::ObjectRef(
            ui::create_form<ActingForm>([](ActingForm& f) { close_with(f, 2); }, true, false)));
    });
    Value inner, outer_slot_then;
    define([&](ActingForm& f) {
        inner = proclib::DoModalForm(kInner);
        // Read between the inner call's end and the outer form's own writing. The name must mean
        // the outer slot again, still false, and not the 2 that the inner form wrote.
        outer_slot_then = *rt::variables().get("x_RetVal");
        close_with(f, 1);
    });
    const Value outer = proclib::DoModalForm(kClass);
    // TearDown removes kClass alone, so this entry is taken out here.
    rt::procedures().remove(kInner);
    EXPECT_EQ(inner.as_number(), 2);
    EXPECT_FALSE(outer_slot_then.as_logical());
    EXPECT_EQ(outer.as_number(), 1);
}

// ---- Arguments ------------------------------------------------------------

// Each count from none to four reaches the class entry as passed.
TEST_F(LauncherTest, HandsOnExactlyTheArgumentsPassed) {
    std::vector<Value> received;
    // A value no case passes, so that the check for zero arguments cannot succeed without the
    // entry having run.
    size_t count = 99;
    rt::procedures().add(kClass, [&](rt::Arguments& args) {
        count = args.count();
        received.clear();
        for (size_t i = 0; i < args.count(); ++i) received.push_back(args[i]);
        // No form is needed to see the arguments; the launchers have to cope with an empty
        // reference.
        return Value(rt::ObjectRef());
    });
    for (size_t n = 0; n <= 4; ++n) {
        std::vector<Value> values;
        for (size_t i = 0; i < n; ++i) values.push_back(Value(int(i) + 1));
        rt::Arguments args(values);
        using Launcher = Value (*)(std::string_view, rt::Arguments&);
        // Naming the exact function type picks the overloads that take arguments.
        for (Launcher launch : {Launcher(proclib::DoModalForm), Launcher(proclib::DoForm)}) {
            SCOPED_TRACE(n);
            launch(kClass, args);
            // Stops the test on a wrong count, because the loop below would otherwise read past
            // the end of the received values.
            ASSERT_EQ(count, n);
            for (size_t i = 0; i < n; ++i) EXPECT_EQ(received[i].as_number(), double(i + 1));
        }
    }
}

// The form's Init changes an argument passed by reference: the caller's
// variable has the new value.
TEST_F(LauncherTest, ByReferenceChangesReachTheCaller) {
    // Keeps a reference to the launcher's arguments, which is good as long as Init runs within the
    // call that created the form.
    class Renaming : public ActingForm {
    public:
        explicit Renaming(rt::Arguments& args)
            : ActingForm([](ActingForm& f) { close_with(f, 1); }, true, false), args_(args) {}

    protected:
        bool on_init() override {
            args_.set(0, Value("neu"));
            return true;
        }

    private:
        rt::Arguments& args_;
    };
    proclib::add_form_class<Renaming>(kClass);
    // Gives the variable a frame of its own, standing for the calling procedure's private
    // variables.
    rt::PrivateFrame caller;
    caller.declare("lcname", Value("alt"));
    rt::Arguments args;
    // Passed by name together with its present value; writing to argument 0 then changes the
    // variable and not just a copy.
    args.add_reference("lcname", Value("alt"));
    EXPECT_EQ(proclib::DoModalForm(kClass, args).as_number(), 1);
    EXPECT_EQ(rt::variables().get("lcname")->as_text(), "neu");

    // The same call by name, as a script makes it: the class name first, the
    // form's arguments after it, the reference still reaching the caller.
    rt::variables().set("lcname", Value("alt"));
    // Makes DoModalForm callable by name. The registered procedure has to take the class name off
    // the front, so the form still finds its own argument at position 0.
    proclib::register_procedures(rt::procedures());
    rt::Arguments by_name;
    by_name.add(Value(kClass));
    by_name.add_reference("lcname", Value("alt"));
    EXPECT_EQ(rt::procedures().call("DoModalForm", by_name)->as_number(), 1);
    EXPECT_EQ(rt::variables().get("lcname")->as_text(), "neu");
}

// ---- Form files -----------------------------------------------------------

TEST_F(LauncherTest, RunFormAnswersTheUnloadValueOnlyWithArguments) {
    constexpr const char* kFile = "frmfile.scx";
    int runs = 0;
    size_t count = 99;
    rt::procedures().add(kFile, [&](rt::Arguments& args) {
        ++runs;
        count = args.count();
        return Value(9);
    });
    EXPECT_FALSE(proclib::RunForm("frmfile").as_logical());
    EXPECT_EQ(count, 0u);
    rt::Arguments one({Value("x")});
    // The name is found without regard to case and with or without its extension; the three runs
    // below prove that all spellings reached the same entry.
    EXPECT_EQ(proclib::RunForm("FRMFILE", one).as_number(), 9);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(proclib::RunForm("frmfile.scx", one).as_number(), 9);
    EXPECT_EQ(runs, 3);
    rt::procedures().remove(kFile);
}

TEST_F(LauncherTest, DoSingelFormShowsAnOpenFormOrRunsItsFile) {
    int runs = 0;
    rt::procedures().add("frmneu.scx", [&](rt::Arguments&) {
        ++runs;
        return Value(true);
    });
    auto open = ui::create_form<ui::Form>();
    open->set_name("frmKunden");
    auto other = ui::create_form<ui::Form>();
    other->set_name("frmAndere");
    // Makes the other form active first, so that "frmKunden" being active afterwards must be the
    // work of DoSingelForm.
    other->show(0);
    // Compared after the call to show that the open form was used and no second one was made.
    const size_t forms = ui::main_window().forms().size();

    proclib::DoSingelForm("FRMKUNDEN");
    EXPECT_TRUE(open->visible());
    EXPECT_EQ(ui::main_window().active_form(), open.get());
    EXPECT_EQ(ui::main_window().forms().size(), forms);
    EXPECT_EQ(runs, 0);

    // No open form has this name, so the form file is run instead, with the extension added.
    proclib::DoSingelForm("frmneu");
    EXPECT_EQ(runs, 1);
    rt::procedures().remove("frmneu.scx");
}

TEST_F(LauncherTest, AktivformIsTheActiveFormOrNull) {
    // Clears away forms that are still open, since one of them could be the active form and the
    // answer would not be null.
    for (const auto& form : std::vector(ui::main_window().forms())) form->release();
    EXPECT_TRUE(proclib::aktivform().is_null());
    auto form = ui::create_form<ui::Form>();
    form->show(0);
    EXPECT_EQ(proclib::aktivform().as_object(), form);
    form->release();
    EXPECT_TRUE(proclib::aktivform().is_null());
    EXPECT_TRUE(proclib::dummy());
}

}  // namespace
