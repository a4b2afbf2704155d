// Showing a form maps its window once, modal or not, so that a window
// manager keeps the state the window asked for.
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

}  // namespace
