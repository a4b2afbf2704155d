// Toolbars: listed among the main window's forms with their own base class,
// the form of the controls on them, docked at the top of the main window's
// area, and toggled between docked and floating by a double-click unless
// DblClick keeps the default.
#include "platform/ui/toolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "platform/ui/command_button.h"
#include "platform/ui/main_window.h"

namespace {

// Each test makes its bar through create_form, drives it by the docking calls or by a double-click
// sent straight to its widget, and reads back docked, position and window flags. sendEvent
// delivers the click before it returns, so the expectations can follow at once without an event
// loop. The main window's list keeps a form until its release, which is why each test ends by
// releasing what it made.
void double_click(ui::Object& target) {
    QPointF at(3, 3);
    QMouseEvent click(QEvent::MouseButtonDblClick, at, target.widget()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.widget(), &click);
}

class KeepingToolbar : public ui::Toolbar {
public:
    int double_clicks = 0;

protected:
    // The count proves that the handler ran, so a bar that is still docked afterwards was kept so
    // by no_default and not by a click that never arrived.
    void on_dbl_click() override {
        ++double_clicks;
        no_default();
    }
};

TEST(Toolbar, IsAFormOfTheMainWindowWithItsOwnBaseClass) {
    auto bar = ui::create_form<ui::Toolbar>();
    ASSERT_TRUE(bar);
    bar->set_name("tbrMain");
    auto* button = bar->add_object<ui::CommandButton>("cmdSave");
    const auto& forms = ui::main_window().forms();
    EXPECT_NE(std::find(forms.begin(), forms.end(), bar), forms.end());
    EXPECT_EQ(bar->class_chain().back(), "toolbar");
    EXPECT_EQ(bar->caption(), "Toolbar1");
    EXPECT_EQ(button->form(), bar.get());
    EXPECT_EQ(button->qualified_name(), "tbrMain.cmdSave");
    bar->release();
    // The local pointer still owns the bar after its release, so the search compares a valid
    // pointer and finds that only the list let go of it.
    EXPECT_EQ(std::find(forms.begin(), forms.end(), bar), forms.end());
}

TEST(Toolbar, DocksAtTheTopLeftOfTheMainWindowsArea) {
    auto bar = ui::create_form<ui::Toolbar>();
    // A place away from the corner, so that the zeros read after docking can only come from the
    // docking.
    bar->move(40, 50, 200, 30);
    EXPECT_FALSE(bar->docked());
    bar->dock(true);
    EXPECT_TRUE(bar->docked());
    EXPECT_EQ(bar->left(), 0);
    EXPECT_EQ(bar->top(), 0);
    EXPECT_TRUE(bar->widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    bar->dock(false);
    EXPECT_FALSE(bar->widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    bar->release();
}

TEST(Toolbar, DoubleClickTogglesDockingUnlessTheDefaultIsKept) {
    auto plain = ui::create_form<ui::Toolbar>();
    plain->dock(true);
    double_click(*plain);
    EXPECT_FALSE(plain->docked());
    double_click(*plain);
    EXPECT_TRUE(plain->docked());
    plain->release();

    auto keeping = ui::create_form<KeepingToolbar>();
    keeping->dock(true);
    double_click(*keeping);
    EXPECT_EQ(keeping->double_clicks, 1);
    EXPECT_TRUE(keeping->docked());
    keeping->release();
}

}  // namespace
