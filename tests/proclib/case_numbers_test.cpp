// Case and patient numbers by the configured masks, and random numbers.
#include "proclib/case_numbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/error.h"
#include "proclib/host_objects.h"

namespace {

using rt::Value;

// The installed configuration is shared by the whole process and not owned by the fixture. Tests
// install what they need through configure, and the destructor clears it, so no mask leaks into
// the next test.
class CaseNumbers : public ::testing::Test {
protected:
    // The number passed to FormTbl_nr and FormShow_nr picks the mask: 1 takes the case mask, 2 the
    // patient mask.
    void configure(const std::string& case_mask, const std::string& patient_mask) {
        auto config = std::make_shared<proclib::HostObject>("oconfig");
        config->add_property("cformfallnr", Value(case_mask));
        config->add_property("cformpatnr", Value(patient_mask));
        proclib::host::install(proclib::host::kConfig, config);
    }
    // The test for the missing configuration depends on this cleanup, as a leftover oconfig would
    // keep its first error from being raised.
    ~CaseNumbers() override { proclib::host::remove_all(); }
};

// Storage form is 20 characters, filled with zeros on the left. " 00123-45 " loses its blanks,
// leading zeros and the dash, which leaves 12345 behind 15 zeros. A letter survives even under a
// numeric mask, and 25 digits are cut to 20.
TEST_F(CaseNumbers, StorageFormUnderANumericMask) {
    configure("9999999", "99999");
    EXPECT_EQ(proclib::FormTbl_nr(" 00123-45 ", 1), std::string(15, '0') + "12345");
    EXPECT_EQ(proclib::FormTbl_nr("12X4", 2), std::string(16, '0') + "12X4");
    EXPECT_EQ(proclib::FormTbl_nr(std::string(25, '7'), 1), std::string(20, '7'));
    EXPECT_EQ(proclib::FormTbl_nr("", 1), std::string(20, '0'));
}

// The dash is part of this mask, so it is kept: "123-45" has six characters and gets 14 zeros.
// Blanks inside the number go in either case, so "0 a b" ends as "ab" behind 18 zeros.
TEST_F(CaseNumbers, StorageFormUnderAMaskWithALiteral) {
    configure("999-99", "AAA");
    EXPECT_EQ(proclib::FormTbl_nr(" 00123-45 ", 1), std::string(14, '0') + "123-45");
    EXPECT_EQ(proclib::FormTbl_nr("0 a b", 2), std::string(18, '0') + "ab");
}

// Both masks have six input positions, as the dash does not count. A longer number keeps its last
// six digits, so 1234567 becomes 234567. A shorter one is filled on the left: with zeros when the
// third argument is 1, with blanks when it is 2 or left out.
TEST_F(CaseNumbers, DisplayFormAsWideAsTheMasksInputPositions) {
    configure("999-999", "ANUWX9-");
    EXPECT_EQ(proclib::FormShow_nr("1234567", 1), "234567");
    EXPECT_EQ(proclib::FormShow_nr("12", 1, 1), "000012");
    EXPECT_EQ(proclib::FormShow_nr("12", 1), "    12");
    EXPECT_EQ(proclib::FormShow_nr("12", 1, 2), "    12");
    EXPECT_EQ(proclib::FormShow_nr("0012", 2, 1), "000012");
}

// Two stages fail differently: with no oconfig at all the variable is not found, and with an
// oconfig that lacks the mask the property is not found.
TEST_F(CaseNumbers, WithoutTheConfigurationTheErrorIsRaised) {
    rt::TryScope scope;
    try {
        proclib::FormTbl_nr("1", 1);
        FAIL() << "no error raised";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kErrVariableNotFound);
    }
    // An object without properties is installed on purpose, to get past the first error and reach
    // the second.
    proclib::host::install(proclib::host::kConfig,
                           std::make_shared<proclib::HostObject>("oconfig"));
    try {
        proclib::FormShow_nr("1", 2);
        FAIL() << "no error raised";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kErrPropertyNotFound);
    }
}

// The two declarators are initialised from left to right, so a is the earlier number. Both have 16
// digits, which makes the text comparison a numeric one: a later call must give a larger number.
TEST(RandomNumbers, SixteenDigitsBeginningWithZeroAndFreshEachCall) {
    const std::string a = proclib::jRandomNum(), b = proclib::jRandomNum();
    EXPECT_EQ(a.size(), 16u);
    EXPECT_EQ(a.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(a[0], '0');
    EXPECT_NE(a, b);
    EXPECT_LT(a, b);
}

}  // namespace
