// Qt takes the user's locale when it starts; numbers must still use ".".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/ui/toolkit.h"

TEST(Toolkit, NumbersKeepThePointWhateverTheUsersLocale) {
    ::setenv("LC_ALL", "C.UTF-8", 1);  // a locale of the user's that Qt will take on
    ui::ensure_toolkit();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_DOUBLE_EQ(std::strtod("1.5", nullptr), 1.5);
}
