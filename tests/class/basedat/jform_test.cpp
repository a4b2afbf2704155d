// The form base class: its defaults, the sizing on open (maximised or
// relative to the desktop) and the order of its events.
#include "class/basedat/jform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class/basedat/placement.h"
#include "platform/ui/ui.h"

namespace {

using basedat::jform;

std::vector<std::string> g_events;

class LoggedResizer : public basedat::jresizer {
protected:
    bool on_init() override {
        g_events.push_back("Jresizer.Init");
        return basedat::jresizer::on_init();
    }
};

class DesignForm : public jform {
public:
    explicit DesignForm(int border = 3, int resize_type = 1, double rel_w = 0, double rel_h = 0)
        : rel_w_(rel_w), rel_h_(rel_h) {
        set_name("frmDesign");
        set_property("nborderstyle", rt::Value(border));
        set_property("nresizetype", rt::Value(resize_type));
        set(ui::Prop::AutoCenter, rt::Value(false));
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
        if (rel_w_ != 0) {
            set_property("_nRelWidth", rt::Value(rel_w_));
            set_property("_nRelHeight", rt::Value(rel_h_));
        }
        return jform::on_init();
    }
    void on_show(int style) override {
        g_events.push_back("Show");
        jform::on_show(style);
    }
    void on_resize() override {
        g_events.push_back("Resize");
        jform::on_resize();
    }
    void on_activate() override { g_events.push_back("Activate"); }

private:
    double rel_w_, rel_h_;
};

struct Default {
    const char* name;
    rt::Value value;
};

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
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(form->has_property(d.name));
        EXPECT_EQ(rt::equals(form->get_property(d.name), d.value), true);
    }
    EXPECT_TRUE(form->get_property("ods").is_null());
    EXPECT_TRUE(form->get_property("oerror").is_null());
    EXPECT_EQ(form->get_property("aErrorInfo").as_array()->rows(), 1u);
    EXPECT_FALSE(form->Jresizer()->tab_stop());
}

TEST(Jform, OpensMaximisedWithTheNormalGeometryOfTheDesktop) {
    auto form = ui::create_form<DesignForm>();
    ASSERT_TRUE(form);
    EXPECT_DOUBLE_EQ(form->number(ui::Prop::WindowState), 2);
    EXPECT_DOUBLE_EQ(form->get_property("nresizetype").as_number(), 1);
    basedat::Size normal = basedat::maximised_normal_size(basedat::desktop_area(*form), true);
    EXPECT_DOUBLE_EQ(form->width(), normal.width);
    EXPECT_DOUBLE_EQ(form->height(), normal.height);
    EXPECT_DOUBLE_EQ(form->left(), 0);
    // The controls follow that size from the designed 600 x 400.
    EXPECT_DOUBLE_EQ(form->txt->width(), 200 * normal.width / 600);
    EXPECT_DOUBLE_EQ(form->txt->top(), 40 * normal.height / 400);
}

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

TEST(Jform, FactorsComeFromTheDesktopAndAReferenceNeverBelowTheDesign) {
    auto form = ui::create_form<DesignForm>(3, 2);
    ASSERT_TRUE(form);
    basedat::Size usable = basedat::usable_size(basedat::desktop_area(*form), true);
    EXPECT_DOUBLE_EQ(form->get_property("_nRelWidth").as_number(), usable.width / 1007);
    EXPECT_DOUBLE_EQ(form->get_property("_nRelHeight").as_number(), usable.height / 722);

    class Wide : public jform {
    public:
        Wide() { move(0, 0, 1200, 800); }
    };
    auto wide = ui::create_form<Wide>();
    EXPECT_DOUBLE_EQ(wide->get_property("nentwfrmw").as_number(), 1200);
    EXPECT_DOUBLE_EQ(wide->get_property("nentwfrmh").as_number(), 800);
    EXPECT_DOUBLE_EQ(wide->get_property("_nRelWidth").as_number(), usable.width / 1200);
}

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
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Resize"), 1);
    EXPECT_DOUBLE_EQ(form->txt->width(), 200);
    form->release();
}

TEST(Jform, SizableBorderWithoutResizingBecomesAFixedDialog) {
    class NoResize : public jform {
    public:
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
            remove_object("Jresizer");
            add_object<LoggedResizer>("Jresizer");
        }
    };
    g_events.clear();
    auto form = ui::create_form<Logged>();
    ASSERT_TRUE(form);
    form->show(0);
    form->click();
    ASSERT_GE(g_events.size(), 6u);
    std::vector<std::string> first(g_events.begin(), g_events.begin() + 4);
    EXPECT_EQ(first, (std::vector<std::string>{"Load", "Jresizer.Init", "Init", "Resize"}));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "Show"), g_events.end());
    EXPECT_EQ(g_events.back(), "Activate");  // a click on the surface runs Activate
    form->release();
}

}  // namespace
