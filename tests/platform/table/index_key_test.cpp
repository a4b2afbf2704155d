// Key encodings: byte order follows value order, the fixed bytes other
// software writes, and keys of expression values.
#include "platform/table/index_key.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace table {
namespace {

// Each value is compared with its neighbour only, which is enough: the list ascends, so strict
// steps order the whole run across the sign change.
TEST(IndexKey, OrderedDoubleSortsLikeTheNumbers) {
    std::vector<double> values = {-1e300, -1234.5, -1, -0.25, 0, 0.25, 1, 2, 1234.5, 1e300};
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_LT(index_key::ordered_double(values[i - 1]), index_key::ordered_double(values[i]))
            << values[i];
    for (double v : values)
        EXPECT_EQ(index_key::from_ordered_double(index_key::ordered_double(v)), v);
    // Both zeros are equal as numbers, so they must share one key, or a search for one would miss
    // the other.
    EXPECT_EQ(index_key::ordered_double(-0.0), index_key::ordered_double(0.0));
    // The IEEE 754 bytes of 1.0 start 3F F0; with the sign bit set they start BF F0. The explicit
    // length keeps the NUL bytes.
    EXPECT_EQ(index_key::ordered_double(1.0), std::string("\xBF\xF0\0\0\0\0\0\0", 8));
}

// A bias of 2^31 puts negatives below positives: 0 becomes 80 00 00 00 and INT32_MIN becomes four
// zero bytes.
TEST(IndexKey, IntegerKeysAreBiasedBigEndian) {
    EXPECT_EQ(index_key::integer(0), std::string("\x80\0\0\0", 4));
    EXPECT_EQ(index_key::integer(1), std::string("\x80\0\0\x01", 4));
    EXPECT_LT(index_key::integer(-5), index_key::integer(3));
    EXPECT_EQ(index_key::integer(INT32_MIN), std::string(4, '\0'));
}

// A nullable key is one byte longer than its value: 80 leads a present value, while NULL is zeros
// throughout, here 1 + 5 bytes.
TEST(IndexKey, NullableKeysSortNullFirst) {
    std::string null = index_key::nullable(std::nullopt, 5);
    std::string a = index_key::nullable(index_key::character("A", 5), 5);
    EXPECT_EQ(null, std::string(6, '\0'));
    // The literal is split because a hex escape takes in every hex digit after it, and the A is
    // one.
    EXPECT_EQ(a, std::string("\x80"
                             "A    "));
    EXPECT_LT(null, a);
}

// An empty key means the value cannot be made into a key of that type.
struct ValueCase {
    rt::Value value;
    KeyType type;
    size_t length;
    std::optional<std::string> key;
};

TEST(IndexKey, KeysOfExpressionValues) {
    rt::Date d = *rt::Date::from_ymd(2024, 3, 5);
    // Length counts code page bytes, not UTF-8 ones: "Müller" takes six in page 1252, so two
    // blanks fill it to 8. Longer text is cut.
    const std::vector<ValueCase> cases = {
        {rt::Value("Müller"), KeyType::Character, 8, std::string("M\xFCller  ")},
        {rt::Value("abcdef"), KeyType::Character, 3, std::string("abc")},
        {rt::Value(12.5), KeyType::Numeric, 8, index_key::ordered_double(12.5)},
        {rt::Value(d), KeyType::Numeric, 8, index_key::ordered_double(d.julian())},
        {rt::Value(7), KeyType::Integer, 4, index_key::integer(7)},
        {rt::Value(true), KeyType::Logical, 1, std::string("T")},
        {rt::Value(7), KeyType::Character, 4, std::nullopt},               // kind does not fit
        {rt::Value("\u20AC\u4E00"), KeyType::Character, 4, std::nullopt},  // not in the page
    };
    const rt::CodePage* page = rt::CodePage::find(1252);
    ASSERT_NE(page, nullptr);
    for (const ValueCase& c : cases)
        EXPECT_EQ(index_key::of_value(c.value, c.type, c.length, page), c.key);
}

TEST(IndexKey, DateTimeKeysSortWithinTheDay) {
    rt::DateTime morning = *rt::DateTime::from_parts(2024, 3, 5, 8);
    rt::DateTime evening = *rt::DateTime::from_parts(2024, 3, 5, 20);
    // Midnight of the next day has the smallest time part, so it sorts last only if the day
    // outweighs the time.
    rt::DateTime next = *rt::DateTime::from_parts(2024, 3, 6, 0);
    EXPECT_LT(index_key::datetime(morning), index_key::datetime(evening));
    EXPECT_LT(index_key::datetime(evening), index_key::datetime(next));
    EXPECT_LT(index_key::datetime(rt::DateTime()), index_key::datetime(morning));
}

}  // namespace
}  // namespace table
