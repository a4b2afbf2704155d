// A text box's RangeLow when the focus leaves it: a number below the bound
// keeps the focus, runs neither Valid nor the write to the source; it runs
// as the method RangeLow, before Valid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/call_stack.h"
#include "platform/runtime/variables.h"
#include "platform/ui/ui.h"

namespace {

// Drives the focus out of a text box and checks which of its methods run, in what order, and
// whether the bound variable is written. BoundedBox logs each call of its two overrides, RangeForm
// sets it beside a plain box that can take the focus, and the test sends a table of bounds and
// typed values through a fresh form each time. Box and test share the public variable gnbounded,
// which is declared before the form that binds to it.
class BoundedBox : public ui::TextBox {
public:
    rt::Value low = rt::Value(1);
    std::vector<std::string> log;

protected:
    rt::Value on_range_low() override {
        // The name is looked up on the call stack in upper case; a call that did not enter the
        // method there would log a question mark and fail the comparison.
        log.push_back(rt::call_stack::has_method("RANGELOW") ? "RangeLow" : "?");
        return low;
    }
    rt::Value on_valid() override {
        log.push_back("Valid");
        return rt::Value(true);
    }
};

class RangeForm : public ui::Form {
public:
    RangeForm() {
        box = add_object<BoundedBox>("txtNumber");
        other = add_object<ui::TextBox>("txtOther");
        box->set(ui::Prop::ControlSource, rt::Value("m.gnbounded"));
    }
    BoundedBox* box;
    ui::TextBox* other;
};

TEST(RangeLow, ANumberBelowTheBoundKeepsTheFocusInTheBox) {
    struct Case {
        const char* name;
        rt::Value low, typed;
        bool leaves;
        std::vector<std::string> log;
    };
    // The bound itself is allowed: with a bound of 1, a typed 0 is refused after RangeLow alone,
    // while a typed 1 goes on to Valid.
    const Case cases[] = {
        {"below", rt::Value(1), rt::Value(0), false, {"RangeLow"}},
        {"at the bound", rt::Value(1), rt::Value(1), true, {"RangeLow", "Valid"}},
        {"no bound", rt::Value(), rt::Value(-5), true, {"RangeLow", "Valid"}},
        {"a text is not checked", rt::Value(1), rt::Value("0"), true, {"RangeLow", "Valid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::variables().declare_public("gnbounded") = rt::Value(7);
        auto form = ui::create_form<RangeForm>();
        form->show(0);
        ASSERT_TRUE(form->box->set_focus());
        form->box->low = c.low;
        form->box->set_value(c.typed);
        EXPECT_EQ(form->other->set_focus(), c.leaves);
        EXPECT_EQ(form->active_control(), c.leaves ? form->other : form->box);
        EXPECT_EQ(form->box->log, c.log);
        const rt::Value bound = rt::variables().get("gnbounded").value_or(rt::Value());
        // The 7 set above differs from each typed value, so a write made in spite of a refusal
        // would show here.
        EXPECT_TRUE(rt::equals(bound, c.leaves ? c.typed : rt::Value(7)).value_or(false));
        form->release();
    }
    rt::variables().release("gnbounded");
}

}  // namespace
