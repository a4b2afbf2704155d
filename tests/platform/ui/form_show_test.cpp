// Showing a form maps its window once, modal or not, and leaves a maximised
// state in place, so that a window manager keeps the state the window asked
// for.
#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace {

class ShowLog : public QObject {
public:
    std::vector<std::string> events;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) events.push_back("Show");
        if (e->type() == QEvent::Hide) events.push_back("Hide");
        return false;
    }
};

class FormShow : public ::testing::TestWithParam<int> {};

TEST_P(FormShow, MapsTheWindowOnce) {
    auto form = ui::create_form<ui::Form>();
    ASSERT_TRUE(form);
    ShowLog log;
    form->widget()->installEventFilter(&log);
    std::vector<std::string> seen;
    if (GetParam() == 1) {
        QTimer::singleShot(0, [&] {
            seen = log.events;
            form->release();
        });
        form->show(1);
    } else {
        form->show(0);
        seen = log.events;
        form->release();
    }
    EXPECT_EQ(seen, std::vector<std::string>{"Show"});
}

INSTANTIATE_TEST_SUITE_P(Styles, FormShow, ::testing::Values(0, 1));

TEST(FormShowMaximised, AutoCentringKeepsTheState) {
    auto form = ui::create_form<ui::Form>();
    ASSERT_TRUE(form);
    form->move(0, 0, 300, 200);
    form->set(ui::Prop::AutoCenter, rt::Value(true));
    form->set(ui::Prop::WindowState, rt::Value(2));
    form->show(0);
    EXPECT_TRUE(form->widget()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form->number(ui::Prop::WindowState), 2);
    form->release();
}

}  // namespace
