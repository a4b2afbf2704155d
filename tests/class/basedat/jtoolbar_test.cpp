// The toolbar base class: its defaults, its error routing with the points
// where it differs from the form's, switching its controls as a group, and
// the double-click, destroy and right-click behaviours.
#include "class/basedat/jtoolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/error_codes.h"
#include "class/basedat/jcommandbutton.h"
#include "platform/runtime/event_loop_scope.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"
#include "proclib/host_objects.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::jtoolbar;

// A toolbar with one button whose Click raises whatever `fault` holds at that moment. A test can
// exchange the fault between two clicks and so send different errors through the same routing.
class TestBar : public jtoolbar {
public:
    TestBar() {
        set_name("tbrTest");
        save = add_object<basedat::jcommandbutton>("cmdSave");
        save->move(4, 4, 60, 22);
    }
    basedat::jcommandbutton* save;
    rt::Fault fault{rt::kErrVariableNotFound, "", "lcname"};
    // Set behind the raise, so it turns true when the error routing resumes the method and stays
    // false when a cancel unwinds it.
    bool went_on = false;
    int menus = 0;
    void ShowMenu() override { ++menus; }

protected:
    void on_click() override {
        rt::raise(fault);
        went_on = true;
    }
};

// Collects the texts of the message boxes and answers them. `answer` is read when a box comes up,
// so a test may change it at any point before the error.
class Toolbars : public ::testing::Test {
protected:
    void SetUp() override {
        responder.answer_with([this](const ui::DialogRequest& r) {
            // Requests of other kinds get a neutral answer and are not recorded, so `boxes` counts
            // message boxes alone.
            if (r.kind != ui::DialogKind::Box) return ui::neutral_answer(r);
            boxes.push_back(r.text);
            return ui::DialogAnswer{answer};
        });
    }
    void TearDown() override {
        // Iterates over a copy of the list, since releasing a form may change the main window's
        // own list during the loop.
        for (const auto& form : std::vector(ui::main_window().forms())) form->release();
        proclib::host::remove_all();
        // A public variable outlives the test that declared it, and `gnabbruch` would otherwise
        // reach the tests after it.
        rt::variables().release("gnabbruch");
    }
    static std::string cell(const ui::Object& bar, size_t row, int col) {
        rt::Value v = bar.get_property("aErrorInfo").as_array()->at(row, size_t(col));
        // The number goes through int64_t so that 12 becomes "12" and not "12.000000", which would
        // not match the box text.
        return v.is_text() ? v.as_text() : std::to_string(int64_t(v.as_number()));
    }
    static size_t rows(const ui::Object& bar) {
        return bar.get_property("aErrorInfo").as_array()->rows();
    }
    // The box of the toolbar's own Click error: no tab behind the captions.
    static std::string click_box(const TestBar& bar, const std::string& message) {
        // Number and line come from row 1 of aErrorInfo, so this must be called after the error
        // has been recorded. The comparison then also checks that box and array agree.
        return "Fehlernummer:" + cell(bar, 1, basedat::cnAERR_NUMBER) + "\rMeldung:" + message +
               "\rZeile:" + cell(bar, 1, basedat::cnAERR_LINE) + "\rMethode:tbrTest.Click";
    }

    ui::GTestResponder responder;
    std::vector<std::string> boxes;
    int answer = 1;
};

TEST_F(Toolbars, DefaultsTurnTheSizableBorderFixedAndResizeNeverScales) {
    auto bar = ui::create_form<TestBar>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->caption(), "Toolbar1");
    // With `lresizeform` off the border ends at 2; SizedBar turns that setting on and gets 3.
    EXPECT_EQ(bar->number(ui::Prop::BorderStyle), 2);
    EXPECT_EQ(bar->get_property("nborderstyle").as_number(), 2);
    EXPECT_TRUE(bar->get_property("linitdone").as_logical());
    EXPECT_FALSE(bar->get_property("lresizeform").as_logical());
    EXPECT_EQ(bar->number(ui::Prop::FontSize), 9);
    EXPECT_EQ(bar->number(ui::Prop::MinWidth), 10);
    EXPECT_EQ(bar->number(ui::Prop::MinHeight), 10);
    EXPECT_FALSE(bar->logical(ui::Prop::AutoCenter));
    EXPECT_EQ(bar->get_property("nlasterror").as_number(), 0);
    EXPECT_EQ(bar->get_property("nresizetype").as_number(), 0);
    ASSERT_TRUE(bar->Jresizer1());
    EXPECT_EQ(bar->class_chain().back(), "toolbar");

    // A width of 800 would stretch the button if the resizer took part. It keeps its 60, and the
    // resizer's `_linitdone` shows that it was not even set up.
    bar->move(0, 0, 800, 60);
    bar->resize();
    EXPECT_DOUBLE_EQ(bar->save->width(), 60);
    EXPECT_FALSE(bar->Jresizer1()->get_property("_linitdone").as_logical());
}

TEST_F(Toolbars, KeepsTheLatestErrorInItsOneRow) {
    auto bar = ui::create_form<TestBar>();
    bar->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], click_box(*bar, rt::standard_message(rt::kErrVariableNotFound, "lcname")));
    // The second fault differs from the first, so the row can be seen to be overwritten: still one
    // row, `nlasterror` still 1, but the new number.
    bar->fault = rt::Fault(rt::kErrFileNotFound, "", "a.dbf");
    bar->click();
    EXPECT_TRUE(bar->went_on);
    EXPECT_EQ(rows(*bar), 1u);
    EXPECT_EQ(bar->get_property("nlasterror").as_number(), 1);
    EXPECT_EQ(cell(*bar, 1, basedat::cnAERR_NUMBER), std::to_string(rt::kErrFileNotFound));
    EXPECT_EQ(cell(*bar, 1, basedat::cnAERR_METHOD), "Click");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], click_box(*bar, rt::standard_message(rt::kErrFileNotFound, "a.dbf")));
    bar->ResetError();
    // The empty string proves that the cell holds text again; a numeric zero would come out of
    // cell() as "0".
    EXPECT_EQ(cell(*bar, 1, basedat::cnAERR_NUMBER), "");
}

TEST_F(Toolbars, ErrorsShowAlsoWhileTheApplicationEnds) {
    // Declared before the toolbar is created, so the flag is set through its whole life. The click
    // must still bring up its box.
    rt::variables().declare_public("gnabbruch") = rt::Value(1);
    auto bar = ui::create_form<TestBar>();
    bar->click();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(bar->get_property("lerroroccurred").as_logical());
    EXPECT_EQ(rt::error_command(), "");
}

TEST_F(Toolbars, TheFocusErrorIsShownLikeAnyOther) {
    auto bar = ui::create_form<TestBar>();
    // Calls Error directly, so the focus error's number can be tested without provoking a real
    // focus failure.
    bar->Error(basedat::cnERR_CANT_SET_FOCUS, "Click", 3);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Toolbars, EveryDottedMethodGetsItsResolutionBack) {
    answer = 2;  // Cancel
    auto bar = ui::create_form<TestBar>();
    // One name belongs to a control, the other carries the toolbar's own name. Both contain a dot,
    // and that alone decides that the resolution is returned and not carried out.
    for (const char* method : {"cmdSave.Click", "tbrTest.Click"}) {
        SCOPED_TRACE(method);
        std::string r;
        // A cancel carried out inside Error would unwind and show up as a value here. Its absence,
        // with "CANCEL" in `r`, shows that the caller is left to act on it.
        auto cancel = rt::run_catching_cancel([&] { r = bar->Error(12, method, 4); });
        EXPECT_FALSE(cancel.has_value());
        EXPECT_EQ(r, "CANCEL");
    }
    // The toolbar puts its name before the method as given, so "tbrTest.Click" appears with the
    // name doubled.
    EXPECT_EQ(boxes.back(), "Fehlernummer:12\rMeldung:" + cell(*bar, 1, basedat::cnAERR_MESSAGE) +
                                "\rZeile:4\rMethode:tbrTest.tbrTest.Click");
}

TEST_F(Toolbars, AControlsErrorReachesTheToolbar) {
    // The button only raises and handles nothing itself, so the entry "cmdFail.Click" in the
    // toolbar's array shows that the error was passed up.
    class FailingButton : public basedat::jcommandbutton {
    protected:
        void on_click() override { rt::raise(rt::Fault(rt::kErrFileNotFound, "", "a.dbf")); }
    };
    auto bar = ui::create_form<TestBar>();
    bar->add_object<FailingButton>("cmdFail")->click();
    EXPECT_EQ(cell(*bar, 1, basedat::cnAERR_METHOD), "cmdFail.Click");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\rMethode:tbrTest.cmdFail.Click"), std::string::npos);
}

TEST_F(Toolbars, CancelAbandonsToTheCancelTargetEvenFromItsOwnCode) {
    auto global = std::make_shared<proclib::HostObject>("oError");
    global->add_property("cReturnToOnCancel", rt::Value("MAINPRG"));
    global->add_property("aerrors", rt::Value(false));
    // The handler decides without a box, and its "CANCEL" meets the undotted method "Click". Here
    // the cancel is carried out: the click unwinds to the target named in cReturnToOnCancel.
    global->define("ErrorHandler", [](const auto&) { return rt::Value("CANCEL"); });
    proclib::host::install(proclib::host::kError, global);
    auto bar = ui::create_form<TestBar>();
    auto cancel = rt::run_catching_cancel([&] { bar->click(); });
    ASSERT_TRUE(cancel.has_value());
    EXPECT_EQ(cancel->target, "MAINPRG");
    EXPECT_FALSE(bar->went_on);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Toolbars, CloseReleasesTheToolbar) {
    auto bar = ui::create_form<TestBar>();
    auto own = std::make_shared<proclib::HostObject>("oErr");
    own->define("ErrorHandler", [](const auto&) { return rt::Value("CLOSEFORM"); });
    // This handler belongs to the one toolbar through `oerror`, where the cancel test installs one
    // for the whole host.
    bar->set_property("oerror", rt::Value(rt::ObjectRef(own)));
    auto cancel = rt::run_catching_cancel([&] { bar->click(); });
    EXPECT_TRUE(cancel.has_value());
    EXPECT_FALSE(bar->went_on);
    // The shared pointer keeps the object alive after its release, so its state can still be
    // asked.
    EXPECT_TRUE(bar->released());
}

struct ModalCase {
    const char* name;
    std::optional<bool> own_setting;  // the button's ModalDisable, none: not declared
    bool enabled_while_disabled;
};

// GoogleTest finds this overload through the parameter's namespace and uses it when it reports a
// case.
void PrintTo(const ModalCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name);
}

class ToolbarModalDisable : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ToolbarModalDisable, SwitchesTheControlsThatTakePart) {
    const ModalCase& c = GetParam();
    auto bar = ui::create_form<TestBar>();
    // The plain button class is used so that ModalDisable exists just where the case declares it.
    auto* button = bar->add_object<ui::CommandButton>("cmdTool");
    if (c.own_setting) button->add_property("ModalDisable", rt::Value(*c.own_setting));
    bar->ModalDisable(true);
    EXPECT_EQ(button->enabled(), c.enabled_while_disabled);
    bar->ModalDisable(false);
    EXPECT_TRUE(button->enabled());
    // This fixture does not derive from Toolbars and has no TearDown, so the test releases its
    // toolbar itself.
    bar->release();
}

// A button without the setting is switched like one that opted in; an explicit false is what keeps
// a button enabled.
INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarModalDisable,
                         ::testing::Values(ModalCase{"opted_out", false, true},
                                           ModalCase{"opted_in", true, false},
                                           ModalCase{"without_setting", std::nullopt, false}),
                         test_cases::by_name);

TEST_F(Toolbars, ADoubleClickLeavesADockedToolbarDocked) {
    auto bar = ui::create_form<TestBar>();
    bar->dock(true);
    // The point lies left of and above cmdSave, which begins at 4, 4, so it falls on the toolbar's
    // own surface.
    QPointF at(2, 2);
    QMouseEvent click(QEvent::MouseButtonDblClick, at, bar->widget()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar->widget(), &click);
    EXPECT_TRUE(bar->docked());
}

TEST_F(Toolbars, DestroyHidesAndRightClickAsksForTheMenu) {
    auto bar = ui::create_form<TestBar>();
    bar->right_click();
    EXPECT_EQ(bar->menus, 1);
    bar->show(0);
    // Without this check the test could pass on a toolbar that had not been visible in the first
    // place.
    ASSERT_TRUE(bar->widget()->isVisible());
    bar->destroy();
    EXPECT_FALSE(bar->visible());
    EXPECT_FALSE(bar->widget()->isVisible());
}

class SizedBar : public jtoolbar {
public:
    // The settings are made in the constructor so that they are in place when create_form
    // initialises the toolbar.
    explicit SizedBar(int type) {
        set_property("lresizeform", rt::Value(true));
        set_property("nresizetype", rt::Value(type));
    }
};

TEST_F(Toolbars, TurningTheSizingOnRaisesNoError) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        auto bar = ui::create_form<SizedBar>(type);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->number(ui::Prop::BorderStyle), 3);
        EXPECT_TRUE(bar->Jresizer1()->get_property("_linitdone").as_logical());
        // Of the three types, 1 sets the window state to 2; types 0 and 2 leave it at 0.
        EXPECT_EQ(bar->number(ui::Prop::WindowState), type == 1 ? 2 : 0);
    }
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
