// Forms: creation order, assign hooks, the run-time bag, modal results,
// deferred release and error routing from a member to the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/ui/ui.h"

namespace {

// The order of the entries is what the tests check. It is shared by the whole file, so a test that
// compares it clears it first.
std::vector<std::string> g_log;

class LoggingLabel : public ui::Label {
protected:
    bool on_init() override {
        g_log.push_back(name() + ".Init");
        return true;
    }
    void on_destroy() override { g_log.push_back(name() + ".Destroy"); }
};

// Logs its Init but not its Destroy, so "Box" is absent from the release log although the box is
// destroyed with the form.
class LoggingBox : public ui::Container {
public:
    // Added while the box itself is being constructed, so Inner is in place before any Init runs
    // and can be initialised ahead of its container.
    LoggingBox() { add_object<LoggingLabel>("Inner"); }

protected:
    bool on_init() override {
        g_log.push_back(name() + ".Init");
        return true;
    }
};

// Logs each stage of a form's life from Load to Unload, with a nested and a direct member in
// between. Passing true makes Init refuse.
class OrderForm : public ui::Form {
public:
    explicit OrderForm(bool refuse_init = false) : refuse_(refuse_init) {
        add_object<LoggingBox>("Box");
        add_object<LoggingLabel>("Second");
    }

protected:
    bool on_load() override {
        g_log.push_back("Load");
        return true;
    }
    bool on_init() override {
        g_log.push_back("Form.Init");
        // False here cancels the creation, and create_form() then hands back an empty pointer.
        return !refuse_;
    }
    void on_destroy() override { g_log.push_back("Form.Destroy"); }
    rt::Value on_unload() override {
        g_log.push_back("Unload");
        return rt::Value(true);
    }

private:
    bool refuse_;
};

TEST(Form, LoadThenMembersInitBeforeContainersThenFormInit) {
    g_log.clear();
    auto form = ui::create_form<OrderForm>();
    ASSERT_TRUE(form);
    // Init runs from the inside out: Inner before the Box that holds it, then Second in creation
    // order, and the form last, so a form's Init can count on finished members.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Load", "Inner.Init", "Box.Init", "Second.Init",
                                               "Form.Init"}));
    g_log.clear();
    form->release();
    // Destroy runs the other way, the form before its members, and Unload closes the sequence.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Form.Destroy", "Inner.Destroy", "Second.Destroy",
                                               "Unload"}));
    // The test's own pointer keeps the object alive after release(), so its state can still be
    // read.
    EXPECT_TRUE(form->released());
}

TEST(Form, InitFalseCancelsCreation) {
    // Compared with the count before and not with zero, since other forms may be open. A refused
    // form must not stay listed in the main window.
    auto count = ui::main_window().forms().size();
    EXPECT_FALSE(ui::create_form<OrderForm>(true));
    EXPECT_EQ(ui::main_window().forms().size(), count);
}

TEST(Form, MembersInCreationOrderAndFoundByPath) {
    auto form = ui::create_form<OrderForm>();
    // Only direct members count: Box and Second. Inner belongs to Box.
    ASSERT_EQ(form->objects().size(), 2u);
    EXPECT_EQ(form->objects()[0]->name(), "Box");
    // Each part between the dots is matched without regard to case.
    EXPECT_EQ(form->find("box.INNER")->name(), "Inner");
    EXPECT_EQ(form->find("Box.Inner")->qualified_name(), form->name() + ".Box.Inner");
    // A nested member's form() is the form at the top, not the box it sits in.
    EXPECT_EQ(form->find("Box.Inner")->form(), form.get());
    EXPECT_TRUE(form->remove_object("second"));
    EXPECT_EQ(form->objects().size(), 1u);
    form->release();
}

// Wraps every text assigned to Value in brackets and counts the assignments, to show that hooks
// run and how often.
class HookedBox : public ui::TextBox {
public:
    HookedBox() {
        add_class("jtextbox");
        // The hook decides what is stored. Assigning "a" records "a" and stores "[a]"; the
        // set_value() inside must not start the hook again, or it would never end.
        on_assign("Value", [this](const rt::Value& v) {
            assigned.push_back(v.is_text() ? v.as_text() : "?");
            set_value(
                rt::Value("[" + v.as_text() + "]"));  // inside the hook: stored, not recursive
        });
        add_property("nhits", rt::Value(0));
        // Reading nhits runs this function, so the stored 0 is not what a reader gets.
        on_access("nhits", [this] { return rt::Value(int(assigned.size())); });
    }
    std::vector<std::string> assigned;
};

class HookForm : public ui::Form {
public:
    HookForm() { box = add_object<HookedBox>("Text1"); }
    HookedBox* box;
};

TEST(Form, AssignHookRunsOnEveryAssignmentByCodeNotOnDefaults) {
    auto form = ui::create_form<HookForm>();
    HookedBox& box = *form->box;
    // Setting up the defaults during creation must not count as an assignment.
    EXPECT_TRUE(box.assigned.empty());
    box.set_value(rt::Value("a"));
    // Same value, by name and in capitals: it reaches the same hook and counts again, as
    // assignments are not compared with the current value.
    box.set_property("VALUE", rt::Value("a"));
    EXPECT_EQ(box.assigned, (std::vector<std::string>{"a", "a"}));
    // One pair of brackets only; a hook that ran for its own set_value() would give "[[a]]" or
    // worse.
    EXPECT_EQ(box.value().as_text(), "[a]");
    EXPECT_EQ(box.shown_text(), "[a]");
    EXPECT_EQ(box.get_property("nhits").as_number(), 2);
    // The most derived class comes first.
    EXPECT_EQ(box.class_chain(), (std::vector<std::string>{"jtextbox", "textbox"}));
    form->release();
}

TEST(Form, GeometryIsDoubleRoundedAtTheWidget) {
    auto form = ui::create_form<HookForm>();
    // The object keeps the fractions and only the widget gets whole pixels: 10.4 to 10, 20.6 to
    // 21, 100.5 to 101, 23.2 to 23.
    form->box->move(10.4, 20.6, 100.5, 23.2);
    EXPECT_DOUBLE_EQ(form->box->left(), 10.4);
    EXPECT_EQ(form->box->widget()->geometry(), QRect(10, 21, 101, 23));
    form->release();
}

TEST(Form, AFormOutOfTheTaskbarIsAToolWindowKeepingItsOtherFlags) {
    auto form = ui::create_form<ui::Form>();
    // Set before the taskbar change, so that the switch to a tool window has another flag it could
    // lose.
    form->set(ui::Prop::AlwaysOnTop, rt::Value(true));
    EXPECT_NE(form->widget()->windowType(), Qt::Tool);
    form->set(ui::Prop::ShowInTaskBar, rt::Value(false));
    EXPECT_EQ(form->widget()->windowType(), Qt::Tool);
    EXPECT_TRUE(form->widget()->windowFlags() & Qt::WindowStaysOnTopHint);
    form->set(ui::Prop::ShowInTaskBar, rt::Value(true));
    EXPECT_EQ(form->widget()->windowType(), Qt::Window);
    form->release();
}

TEST(Form, RunTimePropertiesSitBesideBuiltIns) {
    auto form = ui::create_form<HookForm>();
    // A built-in name cannot be added again; the call answers false instead of hiding the built-in
    // property.
    EXPECT_FALSE(form->add_property("Caption"));
    EXPECT_TRUE(form->add_property("ctable", rt::Value("")));
    EXPECT_TRUE(form->set_property("CTABLE", rt::Value("a.dbf")));
    EXPECT_EQ(form->get_property("ctable").as_text(), "a.dbf");
    // Assigning to an unknown name fails and does not create the property; add_property() is the
    // only way shown here to make one.
    EXPECT_FALSE(form->set_property("nosuch", rt::Value(1)));
    form->set_caption("Datenbank-Reparatur");
    EXPECT_EQ(std::string(form->widget()->windowTitle().toStdString()), "Datenbank-Reparatur");
    form->release();
}

// A modal form whose button releases it; the Unload result is handed back.
class AskForm : public ui::Form {
public:
    class Ok : public ui::CommandButton {
    protected:
        void on_click() override {
            // Unload reads this property, and its answer becomes the result of show(1).
            form()->set_property("uretval", rt::Value(42));
            form()->release();
            still_here = !released();  // the release waits for this code to end
        }

    public:
        bool still_here = false;
    };
    AskForm() {
        // Starts as a logical, so a numeric result can only have come from the button's click.
        add_property("uretval", rt::Value(false));
        ok = add_object<Ok>("Ok");
    }
    Ok* ok;

protected:
    rt::Value on_unload() override { return get_property("uretval"); }
};

TEST(Form, ModalShowHandsBackTheResultAfterTheButtonReleasesIt) {
    auto form = ui::create_form<AskForm>();
    // Queued before show(1), which blocks in its own event loop; the click is delivered from
    // inside that loop.
    QTimer::singleShot(0, [&] { static_cast<QPushButton*>(form->ok->widget())->click(); });
    rt::Value result = form->show(1);
    // The button can still be read after the release because the test holds the form, and the form
    // its members.
    EXPECT_TRUE(form->ok->still_here);
    ASSERT_TRUE(result.is_numeric());
    EXPECT_EQ(result.as_number(), 42);
    EXPECT_TRUE(form->released());
}

// An error raised in a member's Click: the member relays it to the first
// container with Error code, the form.
class RelayButton : public ui::CommandButton {
public:
    RelayButton() { declare_code({"Error"}); }
    int after = 0;

protected:
    void on_click() override {
        // raise() returns here instead of leaving the method, because the form answers Continue.
        rt::raise(rt::Fault{12, "", "nosuch"});
        ++after;  // runs: the form answered Continue
    }
    rt::Resolution on_error(const rt::Error& e) override {
        // The method is renamed after this button: the part behind the last dot is kept, so a
        // method ending in ".Click" becomes "Cmd1.Click". Without a dot, rfind() gives npos, and
        // adding 1 wraps to 0, which keeps the whole text.
        ui::Object* handler = find_error_handler();
        return handler ? handler->error(
                             e.number,
                             name() + "." + std::string(e.method.substr(e.method.rfind('.') + 1)),
                             e.line)
                       : rt::Resolution::Continue;
    }
};

class ErrorForm : public ui::Form {
public:
    ErrorForm() {
        declare_code({"Error"});
        button = add_object<RelayButton>("Cmd1");
    }
    RelayButton* button;
    std::vector<std::pair<int, std::string>> seen;

protected:
    rt::Resolution on_error(const rt::Error& e) override {
        seen.emplace_back(e.number, e.method);
        return rt::Resolution::Continue;
    }
};

TEST(Form, ErrorInMembersClickReachesTheFormsError) {
    auto form = ui::create_form<ErrorForm>();
    // click() runs the handler before it returns, so the form has its entry by the next line.
    static_cast<QPushButton*>(form->button->widget())->click();
    ASSERT_EQ(form->seen.size(), 1u);
    EXPECT_EQ(form->seen[0].first, 12);
    EXPECT_EQ(form->seen[0].second, "Cmd1.Click");
    EXPECT_EQ(form->button->after, 1);
    // The search skips the button's own Error code and begins with its containers.
    EXPECT_EQ(form->button->find_error_handler(), form.get());
    form->release();
}

}  // namespace
