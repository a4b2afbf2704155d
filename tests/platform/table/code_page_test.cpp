// Code-page marks and text conversion at the table's edge.
#include "platform/table/code_page.h"

#include <gtest/gtest.h>

namespace {

// Checks the table of code-page marks in both directions, then sends text through the pages' two
// conversions. Going to UTF-8 gives a plain string, while coming back gives an optional that is
// empty when the page has no byte for a character.
TEST(CodePage, MarksNamePages) {
    EXPECT_EQ(table::code_page_of_mark(0), 1252);
    EXPECT_EQ(table::code_page_of_mark(0x03), 1252);
    EXPECT_EQ(table::code_page_of_mark(0x65), 866);
    EXPECT_EQ(table::code_page_of_mark(0xC8), 1250);
    EXPECT_EQ(table::code_page_of_mark(0x55), 0);
    EXPECT_EQ(table::mark_of_code_page(437), 0x01);
}

TEST(CodePage, RoundTripsEveryByteOfSingleBytePages) {
    for (int page : {437, 850, 852, 866, 1250, 1251, 1252}) {
        const table::CodePage* cp = table::CodePage::get(page);
        ASSERT_NE(cp, nullptr) << page;
        std::string all;
        // Counting starts at 1, so the zero byte is left out. Bytes with no assigned character,
        // such as 0x81 in page 1252, must come back unchanged too.
        for (int b = 1; b < 256; ++b) all += char(b);
        auto back = cp->from_utf8(cp->to_utf8(all));
        ASSERT_TRUE(back.has_value()) << page;
        EXPECT_EQ(*back, all) << page;
    }
}

TEST(CodePage, ConvertsAndRefusesWhatThePageCannotHold) {
    const table::CodePage* cp = table::CodePage::get(1252);
    EXPECT_EQ(cp->to_utf8("M\xFC"
                          "ller \x80"),
              "Müller €");
    EXPECT_EQ(cp->from_utf8("Müller €"), std::optional<std::string>("M\xFC"
                                                                    "ller \x80"));
    EXPECT_FALSE(cp->from_utf8("Ж").has_value());
    // Page 866 has this letter, so the refusal above comes from page 1252 and not from the letter.
    EXPECT_EQ(table::CodePage::get(866)->from_utf8("Ж"), std::optional<std::string>("\x86"));
}

}  // namespace
