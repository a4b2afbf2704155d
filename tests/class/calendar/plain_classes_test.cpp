// The library's plain classes that do something of their own: the text box
// that never takes the focus, and the text box whose value passes through its
// access and assign methods.
#include "class/calendar/plain_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace {

using rt::Value;

class Watched : public calendar::clshiddendt {
public:
    std::vector<std::string> log;
    rt::Value value_access() override {
        log.push_back("read");
        return clshiddendt::value_access();
    }
    void value_assign(const rt::Value& v) override {
        log.push_back("write " + v.as_text());
        clshiddendt::value_assign(v);
    }
};

class PlainForm : public ui::Form {
public:
    PlainForm() {
        shown = add_object<calendar::caltextbox>("txtShown");
        hidden = add_object<Watched>("txtHidden");
    }
    calendar::caltextbox* shown;
    Watched* hidden;
};

TEST(PlainClasses, TheDisplayBoxRefusesTheFocusAndTheHiddenBoxPassesItsValueThrough) {
    auto form = ui::create_form<PlainForm>();
    form->show(0);
    EXPECT_FALSE(form->shown->set_focus());
    form->hidden->set_value(Value("x"));
    ASSERT_FALSE(form->hidden->log.empty());
    EXPECT_EQ(form->hidden->log.front(), "write x");
    form->hidden->log.clear();
    EXPECT_EQ(form->hidden->value().as_text(), "x");
    EXPECT_EQ(form->hidden->log, (std::vector<std::string>{"read"}));
    form->release();
}

TEST(PlainClasses, TheButtonsCaption) {
    EXPECT_EQ(calendar::calbutton().caption(), "Command1");
}

}  // namespace
