// The form base class: its defaults, the sizing on open (maximised or
// relative to the area the form lives in) and the order of its events.
#include "class/basedat/jform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"

namespace {

using basedat::jform;

// Shared by all forms of these tests, since the events come from different objects and their order
// counts. Every DesignForm appends to it, so a test that reads it clears it before creating its
// form.
std::vector<std::string> g_events;

// Logs before calling the base class, so the entry marks the start of the resizer's Init.
class LoggedResizer : public basedat::jresizer {
protected:
    bool on_init() override {
        g_events.push_back("Jresizer.Init");
        return basedat::jresizer::on_init();
    }
};

class DesignForm : public jform {
public:
    // Border, resize type and geometry are set in the constructor, ahead of the creation events,
    // so jform finds them in place when its Init works out the size. A rel_w of 0 leaves the
    // factors to jform.
    explicit DesignForm(int border = 3, int resize_type = 1, double rel_w = 0, double rel_h = 0)
        : rel_w_(rel_w), rel_h_(rel_h) {
        set_name("frmDesign");
        set_property("nborderstyle", rt::Value(border));
        set_property("nresizetype", rt::Value(resize_type));
        set(ui::Prop::AutoCenter, rt::Value(false));
        // The designed geometry from which all expected sizes in these tests are scaled, together
        // with the text box at 60, 40 with a width of 200.
        move(100, 50, 600, 400);
        txt = add_object<ui::TextBox>("txtName");
        txt->move(60, 40, 200, 23);
    }
    ui::TextBox* txt;

protected:
    bool on_load() override {
        g_events.push_back("Load");
        return jform::on_load();
    }
    bool on_init() override {
        g_events.push_back("Init");
        // Only the width factor is tested, but both are assigned, so a caller must give the two
        // together. They have to be set before jform::on_init, which applies them.
        if (rel_w_ != 0) {
            set_property("_nRelWidth", rt::Value(rel_w_));
            set_property("_nRelHeight", rt::Value(rel_h_));
        }
        return jform::on_init();
    }
    // Each of these overrides logs first and then lets jform do its work, so events caused by that
    // work appear after their cause.
    void on_show(int style) override {
        g_events.push_back("Show");
        jform::on_show(style);
    }
    void on_resize() override {
        g_events.push_back("Resize");
        jform::on_resize();
    }
    // Logs only; the handling in jform is not called for this event.
    void on_activate() override { g_events.push_back("Activate"); }

private:
    double rel_w_, rel_h_;
};

struct Default {
    const char* name;
    rt::Value value;
};

// The values are read after creation and thus include what Init changed, such as linitdone being
// true.
TEST(Jform, PropertyDefaults) {
    auto form = ui::create_form<jform>();
    ASSERT_TRUE(form);
    const Default defaults[] = {
        {"lresizefont", rt::Value(true)},     {"nentwfrmw", rt::Value(1007)},
        {"nentwfrmh", rt::Value(722)},        {"linitdone", rt::Value(true)},
        {"cdatasetname", rt::Value("")},      {"lDatasetisLoadet", rt::Value(false)},
        {"uretval", rt::Value(true)},         {"caddmenu", rt::Value("")},
        {"ccontextmenu", rt::Value("")},      {"lsetfocus2firstobj", rt::Value(true)},
        {"nwritecontrols", rt::Value(0)},     {"LmenuReplace", rt::Value(false)},
        {"lischanged", rt::Value(false)},     {"lfieldrulefailed", rt::Value(false)},
        {"lerroroccurred", rt::Value(false)}, {"nactivate", rt::Value(1)},
        {"ledit", rt::Value(true)},           {"Caption", rt::Value("Form")},
        {"AutoCenter", rt::Value(true)},      {"ControlBox", rt::Value(false)},
        {"nborderstyle", rt::Value(3)},       {"lresizeform", rt::Value(true)},
        {"nresizetype", rt::Value(1)},        {"linitresize", rt::Value(true)},
    };
    for (const Default& d : defaults) {
        // Adds the property name to a failure message, as the loop would otherwise report the same
        // source line for every entry.
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(form->has_property(d.name));
        EXPECT_EQ(rt::equals(form->get_property(d.name), d.value), true);
    }
    EXPECT_TRUE(form->get_property("ods").is_null());
    EXPECT_TRUE(form->get_property("oerror").is_null());
    EXPECT_EQ(form->get_property("aErrorInfo").as_array()->rows(), 1u);
    EXPECT_FALSE(form->Jresizer()->tab_stop());
}

// Where a form lives decides the area it is sized against: the main window's
// inner 960 x 720 while the main window is shown and the form is placed in it,
// else the whole screen. The form is designed at 100, 50, 600 x 400.
struct AreaCase {
    // inside is the expected outcome: true for the 960 x 720 of the main window, false for the
    // whole screen.
    const char* name;
    bool main_window_shown;
    int show_window;
    bool inside;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.main_window_shown, c.show_window, c.inside);
}

// The main window is one object shared by all tests. SetUp gives it a known size, and TearDown
// hides it and puts back 1024 x 768 so that later tests do not depend on this one.
class FormArea : public ::testing::TestWithParam<AreaCase> {
protected:
    void SetUp() override {
        ui::MainWindow& screen = ui::main_window();
        screen.set_width(960);
        screen.set_height(720);
        screen.set_visible(GetParam().main_window_shown);
    }
    void TearDown() override {
        ui::MainWindow& screen = ui::main_window();
        screen.set_visible(false);
        screen.set_width(1024);
        screen.set_height(768);
    }
    // The screen size is asked for at run time, so the expectations hold on any display.
    double area_width() const {
        return GetParam().inside ? 960 : ui::screen_metrics().screen_width;
    }
    double area_height() const {
        return GetParam().inside ? 720 : ui::screen_metrics().screen_height;
    }
};

class PlacedForm : public DesignForm {
public:
    // ShowWindow is set in the constructor because the area is chosen during creation.
    PlacedForm(int show_window, int resize_type) : DesignForm(3, resize_type) {
        set(ui::Prop::ShowWindow, rt::Value(show_window));
    }
};

// The factors are the usable area divided by the reference size 1007 x 722. With a frame width of
// 4, for example, the main window gives (960 - 8) / 1007, about 0.945, so the left edge moves from
// 100 to about 94.5 and the width from 600 to about 567.
TEST_P(FormArea, RelativePlacementCoversTheSameShareOfTheArea) {
    auto form = ui::create_form<PlacedForm>(GetParam().show_window, 2);
    ASSERT_TRUE(form);
    ui::ScreenMetrics m = ui::screen_metrics();
    double rw = (area_width() - 2 * m.frame_width) / 1007;
    // The height loses the title, both frames and also the menu bar; the maximised case below does
    // not subtract the menu bar.
    double rh = (area_height() - m.title_height - 2 * m.frame_height - m.menu_bar_height) / 722;
    EXPECT_DOUBLE_EQ(form->get_property("_nRelWidth").as_number(), rw);
    EXPECT_DOUBLE_EQ(form->get_property("_nRelHeight").as_number(), rh);
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::WindowState), 0);
    EXPECT_DOUBLE_EQ(form->left(), rw * 100);
    EXPECT_DOUBLE_EQ(form->top(), rh * 50);
    // Never below the minimum size, 80 % of the design.
    double width = std::max(rw * 600, 480.0), height = std::max(rh * 400, 320.0);
    EXPECT_DOUBLE_EQ(form->width(), width);
    EXPECT_DOUBLE_EQ(form->height(), height);
    // The control follows the width the form really got. Where the minimum of 480 applies, this
    // differs from 200 times the factor.
    EXPECT_DOUBLE_EQ(form->txt->width(), 200 * width / 600);
}

// The form reports state 2, yet left, top, width and height hold the area without frame and title,
// placed at 0, 0.
TEST_P(FormArea, MaximisedFormKeepsTheAreaLessFrameAndTitleAsItsNormalSize) {
    auto form = ui::create_form<PlacedForm>(GetParam().show_window, 1);
    ASSERT_TRUE(form);
    ui::ScreenMetrics m = ui::screen_metrics();
    double width = area_width() - 2 * m.frame_width;
    double height = area_height() - m.title_height - 2 * m.frame_height;
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::WindowState), 2);
    EXPECT_DOUBLE_EQ(form->get_property("nresizetype").as_number(), 1);
    EXPECT_DOUBLE_EQ(form->left(), 0);
    EXPECT_DOUBLE_EQ(form->top(), 0);
    EXPECT_DOUBLE_EQ(form->width(), width);
    EXPECT_DOUBLE_EQ(form->height(), height);
    // The controls follow that size from the designed 600 x 400.
    EXPECT_DOUBLE_EQ(form->txt->width(), 200 * width / 600);
    EXPECT_DOUBLE_EQ(form->txt->top(), 40 * height / 400);
}

// ShowWindow 0 places the form in the main window and 2 makes it a top-level form. The last case
// asks for the main window while it is hidden, and the screen is used instead.
INSTANTIATE_TEST_SUITE_P(Places, FormArea,
                         ::testing::Values(AreaCase{"InTheShownMainWindow", true, 0, true},
                                           AreaCase{"TopLevelBesideIt", true, 2, false},
                                           AreaCase{"InAHiddenMainWindow", false, 0, false}),
                         test_cases::by_name);

// The factors are fixed here and independent of the screen: 100 * 2 = 200, 50 * 1.5 = 75, 600 * 2
// = 1200, 400 * 1.5 = 600, and the text box grows from 200 to 400.
TEST(Jform, RelativePlacementScalesTheDesignedGeometry) {
    auto form = ui::create_form<DesignForm>(3, 2, 2.0, 1.5);
    ASSERT_TRUE(form);
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::WindowState), 0);
    EXPECT_DOUBLE_EQ(form->left(), 200);
    EXPECT_DOUBLE_EQ(form->top(), 75);
    EXPECT_DOUBLE_EQ(form->width(), 1200);
    EXPECT_DOUBLE_EQ(form->height(), 600);
    EXPECT_DOUBLE_EQ(form->txt->width(), 400);
}

class DesignedMaximised : public ::testing::TestWithParam<int> {};

// The relative types open in the normal state even when the form was designed
// maximised, and stay in it once shown.
TEST_P(DesignedMaximised, RelativeTypesOpenInTheNormalState) {
    class Form : public DesignForm {
    public:
        // Factors of 1.0 keep the designed 600 x 400, so any other size at the end would come from
        // the maximised state.
        explicit Form(int type) : DesignForm(3, type, 1.0, 1.0) {
            set(ui::Prop::WindowState, rt::Value(2));
        }
    };
    auto form = ui::create_form<Form>(GetParam());
    ASSERT_TRUE(form);
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::WindowState), 0);
    form->show(0);
    // Lets pending window events arrive before the second check, since a change of state can reach
    // the form after show has returned.
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::WindowState), 0);
    EXPECT_FALSE(form->widget()->isMaximized());
    EXPECT_DOUBLE_EQ(form->width(), 600);
    EXPECT_DOUBLE_EQ(form->height(), 400);
    form->release();
}

// 0 and 2 are the types that must not open maximised; type 1 does and is covered by FormArea.
INSTANTIATE_TEST_SUITE_P(Types, DesignedMaximised, ::testing::Values(0, 2));

// One thing a window system does to a form's window or tells it.
struct WindowStep {
    // State and Size really change the window. Report only sends a resize event and leaves the
    // window's size as it is.
    enum Kind { State, Size, Report } kind;
    int state_or_width;  // the window state (State), else the width
    // The default lets a State step be written without a size.
    int height = 0;
};

constexpr WindowStep maximised{WindowStep::State, 2};
constexpr WindowStep normal{WindowStep::State, 0};

// The steps run in the order given, on a form that has already been shown.
struct EventOrder {
    const char* name;
    std::vector<WindowStep> steps;
};

void PrintTo(const EventOrder& c, std::ostream* os) {
    *os << c.name;
}

// Sizes are compared as text such as "1600x981", which also makes a failure readable.
std::string size_text(const QSize& s) {
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// The sizes the window took, one at each resize event.
class ResizeLog : public QObject {
public:
    // An event filter sees each event before the window does. The window must outlive this object,
    // because the destructor removes the filter from it.
    explicit ResizeLog(QWidget* window) : window_(window) { window->installEventFilter(this); }
    ~ResizeLog() override { window_->removeEventFilter(this); }
    std::vector<std::string> sizes;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Records the size the window has at that moment and not the one named in the event, so a
        // stale report adds the true size.
        if (e->type() == QEvent::Resize) sizes.push_back(size_text(window_->size()));
        // Returning false passes the event on; true would keep it from the form and its controls
        // would not follow.
        return false;
    }

private:
    QWidget* window_;
};

class EventOrders : public ::testing::TestWithParam<EventOrder> {};

// Window managers maximise in their own order: the state before the size,
// after it, the size in two steps, or a resize event naming a size the window
// has left again. The controls follow the window's last size, and the form
// never resizes its window itself.
TEST_P(EventOrders, TheControlsFollowTheWindowsLastSize) {
    auto form = ui::create_form<DesignForm>();
    ASSERT_TRUE(form);
    form->show(0);
    QWidget* window = form->widget();
    // Starts with the size after show, because a change of state may cause a resize event before
    // any new size has been given.
    std::vector<std::string> given{size_text(window->size())};
    {
        // The inner block ends the log, and with it the filter, while the window still exists.
        ResizeLog log(window);
        for (const WindowStep& step : GetParam().steps) {
            const QSize size(step.state_or_width, step.height);
            if (step.kind == WindowStep::State) {
                window->setWindowState(step.state_or_width == 2 ? Qt::WindowMaximized
                                                                : Qt::WindowNoState);
            } else if (step.kind == WindowStep::Size) {
                window->resize(size);
                given.push_back(size_text(size));
            } else {
                // The first argument is the size the event claims, the second the old one.
                // sendEvent delivers it at once, and the size is not added to given because the
                // window never takes it.
                QResizeEvent stale(size, window->size());
                QApplication::sendEvent(window, &stale);
            }
        }
        // A logged size that is missing from given could only have been set by something other
        // than the steps, such as the form resizing its own window.
        for (const std::string& taken : log.sizes)
            EXPECT_NE(std::find(given.begin(), given.end(), taken), given.end()) << taken;
    }
    const QSize last = window->size();
    EXPECT_EQ(size_text(last), given.back());
    EXPECT_DOUBLE_EQ(form->width(), last.width());
    EXPECT_DOUBLE_EQ(form->height(), last.height());
    // At 1600 x 981 the text box moves to 160, 98.1 and becomes about 533.3 wide. The factors are
    // written as doubles because QSize holds integers and the division would otherwise drop the
    // fraction.
    EXPECT_DOUBLE_EQ(form->txt->left(), 60.0 * last.width() / 600);
    EXPECT_DOUBLE_EQ(form->txt->top(), 40.0 * last.height() / 400);
    EXPECT_DOUBLE_EQ(form->txt->width(), 200.0 * last.width() / 600);
    form->release();
}

// In the stale case the last report names 1018 x 738, but the controls must stay scaled to 1600 x
// 981. After going back to normal at 700 x 500 the text box is expected at 70, 50.
INSTANTIATE_TEST_SUITE_P(
    Orders, EventOrders,
    ::testing::Values(
        EventOrder{"StateBeforeSize", {maximised, {WindowStep::Size, 1600, 981}}},
        EventOrder{"StateAfterSize", {{WindowStep::Size, 1600, 981}, maximised}},
        EventOrder{"SizeInTwoSteps",
                   {maximised, {WindowStep::Size, 1600, 738}, {WindowStep::Size, 1600, 981}}},
        EventOrder{"SizeTwiceTheSame",
                   {maximised, {WindowStep::Size, 1600, 981}, {WindowStep::Size, 1600, 981}}},
        EventOrder{"AStaleSizeLast",
                   {maximised, {WindowStep::Size, 1600, 981}, {WindowStep::Report, 1018, 738}}},
        EventOrder{
            "BackToNormal",
            {maximised, {WindowStep::Size, 1600, 981}, normal, {WindowStep::Size, 700, 500}}}),
    test_cases::by_name);

TEST(Jform, AReferenceNeverBelowTheDesign) {
    class Wide : public jform {
    public:
        // Larger than the default reference of 1007 x 722 in both directions, so both reference
        // values must rise to 1200 and 800.
        Wide() { move(0, 0, 1200, 800); }
    };
    auto wide = ui::create_form<Wide>();
    ui::ScreenMetrics m = ui::screen_metrics();
    EXPECT_DOUBLE_EQ(wide->get_property("nentwfrmw").as_number(), 1200);
    EXPECT_DOUBLE_EQ(wide->get_property("nentwfrmh").as_number(), 800);
    // The factor divides by the raised reference of 1200. The main window is not shown here, so
    // the whole screen is the area.
    EXPECT_DOUBLE_EQ(wide->get_property("_nRelWidth").as_number(),
                     (m.screen_width - 2 * m.frame_width) / 1200.0);
    EXPECT_DOUBLE_EQ(
        wide->get_property("_nRelHeight").as_number(),
        (m.screen_height - m.title_height - 2 * m.frame_height - m.menu_bar_height) / 800.0);
}

// After Init the form draws, made visible without Show too, also when its own
// Init locked the drawing before the base class did.
TEST(Jform, DrawsAfterInitWithoutShow) {
    // Locks the drawing before the base Init runs, so a base class that merely restored the state
    // it found would leave the form locked.
    class LocksFirst : public DesignForm {
    protected:
        bool on_init() override {
            set(ui::Prop::LockScreen, rt::Value(true));
            return DesignForm::on_init();
        }
    };
    auto plain = ui::create_form<DesignForm>();
    auto locking = ui::create_form<LocksFirst>();
    // The casts give both pointers the one type that the braced list needs.
    for (jform* form : {static_cast<jform*>(plain.get()), static_cast<jform*>(locking.get())}) {
        ASSERT_TRUE(form);
        EXPECT_FALSE(form->logical(ui::Prop::LockScreen));
        EXPECT_TRUE(form->widget()->updatesEnabled());
        // Makes the form visible without going through show, so the drawing cannot depend on what
        // Show does.
        form->set_visible(true);
        EXPECT_TRUE(form->widget()->updatesEnabled());
        form->release();
    }
}

// A border of 2 switches resizing off as a whole: lresizeform and linitresize become false, the
// resizer is hidden, and nresizetype turns from the given 1 into 2. The form and its text box keep
// their designed widths.
TEST(Jform, FixedBorderNeverResizesAndShowRunsResizeOnce) {
    g_events.clear();
    auto form = ui::create_form<DesignForm>(2);
    ASSERT_TRUE(form);
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::BorderStyle), 2);
    EXPECT_FALSE(form->get_property("lresizeform").as_logical());
    EXPECT_DOUBLE_EQ(form->get_property("nresizetype").as_number(), 2);
    EXPECT_FALSE(form->get_property("linitresize").as_logical());
    EXPECT_FALSE(form->Jresizer()->visible());
    EXPECT_DOUBLE_EQ(form->width(), 600);
    form->show(0);
    // Counted over creation and show together, as the log was cleared before the form was made.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Resize"), 1);
    EXPECT_DOUBLE_EQ(form->txt->width(), 200);
    form->release();
}

TEST(Jform, SizableBorderWithoutResizingBecomesAFixedDialog) {
    class NoResize : public jform {
    public:
        // nborderstyle keeps its default of 3, so this is a sizable border on a form that must not
        // be resized; Init settles it by turning both border properties into 2.
        NoResize() { set_property("lresizeform", rt::Value(false)); }
    };
    auto form = ui::create_form<NoResize>();
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::BorderStyle), 2);
    EXPECT_DOUBLE_EQ(form->get_property("nborderstyle").as_number(), 2);
}

TEST(Jform, EventOrderFromLoadToShow) {
    class Logged : public DesignForm {
    public:
        Logged() {
            // The base constructor has already added a Jresizer. It is replaced under the same
            // name before the creation events, so the form works with the logging one.
            remove_object("Jresizer");
            add_object<LoggedResizer>("Jresizer");
        }
    };
    g_events.clear();
    auto form = ui::create_form<Logged>();
    ASSERT_TRUE(form);
    form->show(0);
    form->click();
    // Four opening events, Show and Activate make at least six. The check also protects the range
    // below, which reads the first four entries.
    ASSERT_GE(g_events.size(), 6u);
    std::vector<std::string> first(g_events.begin(), g_events.begin() + 4);
    // The resizer is initialised before the form that contains it, and Resize follows the form's
    // Init. Show is only required to occur somewhere, so its place among later events stays open.
    EXPECT_EQ(first, (std::vector<std::string>{"Load", "Jresizer.Init", "Init", "Resize"}));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "Show"), g_events.end());
    EXPECT_EQ(g_events.back(), "Activate");  // a click on the surface runs Activate
    form->release();
}

}  // namespace
