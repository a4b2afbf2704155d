// Closes made by destructors on the way out: what they raise never leaves the
// destructor; while an error unwinds it joins that error's reasons, else it
// goes to the handlers and a cancel answer is kept instead of thrown.
#include <gtest/gtest.h>

#include "platform/runtime/error.h"

namespace {

// Closes on the way out, raising the given fault.
struct Closer {
    rt::Fault fault;
    ~Closer() {
        rt::close_on_the_way_out([&] { rt::raise(fault); });
    }
};

class WayOut : public testing::Test {
protected:
    void TearDown() override {
        rt::set_default_error_handler({});
        (void)rt::take_errors_on_the_way_out();
    }
};

TEST_F(WayOut, AnErrorMetWhileAnotherUnwindsJoinsItsReasons) {
    const std::optional<rt::Error> e = rt::error_of([] {
        Closer c{rt::Fault(114, "index damaged at close")};
        rt::raise(rt::Fault(41, "memo damaged"));
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, 41);
    ASSERT_EQ(e->fault.further.size(), 1u);
    EXPECT_EQ(e->fault.further[0].number, 114);
    EXPECT_EQ(e->fault.further[0].message, "index damaged at close");
    EXPECT_TRUE(rt::take_errors_on_the_way_out().empty());
}

TEST_F(WayOut, ACancelAnswerOnANormalWayOutIsKeptNotThrown) {
    int asked = 0;
    rt::set_default_error_handler([&](const rt::Error&) {
        ++asked;
        return rt::Resolution::Cancel;
    });
    EXPECT_NO_THROW({ Closer c{rt::Fault(114, "index damaged at close")}; });
    EXPECT_EQ(asked, 1);
    const std::vector<rt::Error> kept = rt::take_errors_on_the_way_out();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].number, 114);
}

TEST_F(WayOut, ACancelUnwindingPastACloseLeavesAsItCame) {
    rt::set_default_error_handler([](const rt::Error&) { return rt::Resolution::Cancel; });
    bool cancelled = false;
    try {
        Closer c{rt::Fault(114, "index damaged at close")};
        throw rt::CancelUnwind{};
    } catch (const rt::CancelUnwind&) {
        cancelled = true;
    }
    EXPECT_TRUE(cancelled);
    const std::vector<rt::Error> kept = rt::take_errors_on_the_way_out();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].number, 114);
}

}  // namespace
