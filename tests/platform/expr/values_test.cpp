// Expressions with their expected values and type letters: literals,
// operators and their precedence, and the function library.
#include <gtest/gtest.h>

#include "platform/expr/expr.h"
#include "tests/platform/expr/fake_environment.h"

namespace {

// Runs a table of expressions through the evaluator and checks two things for each result: its
// type letter and its canonical text. A row passes through a newly built fake environment, which
// supplies the names an expression may refer to, then through evaluation, which must give a value
// and not a fault. The tables differ only in the part of the language they cover and share one
// test body. No settings are installed here, so rows that show or read dates rely on the default
// month-first order.
struct Case {
    const char* text;
    char letter;           // the value's type letter
    const char* expected;  // its canonical text
};

// Case and this printer sit in an unnamed namespace, so a struct of the same name in another test
// source does not clash with them.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.text;
}

class Values : public ::testing::TestWithParam<Case> {};

TEST_P(Values, EvaluateToTheirValueAndType) {
    const Case& c = GetParam();
    // Built anew for each row, so that nothing one expression does to it can reach the next. The
    // row that evaluates custname depends on its contents and expects the name padded to ten
    // characters.
    expr_test::FakeEnvironment env = expr_test::orders();
    const auto r = expr::try_evaluate(c.text, env);
    // Stops the row here on a fault, since the std::get that follows would throw; the fault's
    // number and message go into the report.
    ASSERT_TRUE(std::holds_alternative<rt::Value>(r))
        << "error " << std::get<rt::Fault>(r).number << " " << std::get<rt::Fault>(r).message;
    const rt::Value& v = std::get<rt::Value>(r);
    // Checked apart from the text because different types can share one text: TRANSFORM(42) and
    // EVALUATE('2 * 21') both read 42, the first as C and the second as N.
    EXPECT_EQ(v.type_letter(), c.letter);
    // Canonical text has fixed forms: whole numbers carry no decimals, 10 / 4 reads 2.50, and a Y
    // value shows four decimals, as in 13.3450.
    EXPECT_EQ(rt::canonical_text(v), c.expected);
}

// Powers group from the left: 2 ** 3 ^ 2 is 8 squared, 64, not 2 to the 9th. A leading minus binds
// more loosely than the power, so -2 ^ 2 is -4. The remainder takes the divisor's sign: -7 % 3 is
// -7 + 9 = 2. Minus between texts moves the left one's trailing blanks to the end. A null operand
// gives null unless the other side already settles AND or OR. Adding a number to a date counts
// days, to a date with time seconds.
const Case kOperators[] = {
    {"1 + 2 * 3", 'N', "7"},
    {"(1 + 2) * 3", 'N', "9"},
    {"2 ** 3 ^ 2", 'N', "64"},
    {"-2 ^ 2", 'N', "-4"},
    {"2 ^ -1", 'N', "0.50"},
    {"7 % 3", 'N', "1"},
    {"-7 % 3", 'N', "2"},
    {"10 / 4", 'N', "2.50"},
    {"1.5 + 1.25", 'N', "2.75"},
    {".5 * 2", 'N', "1"},
    {"1e3", 'N', "1000"},
    {"$12.345 + 1", 'Y', "13.3450"},
    {"[a] + 'b' + \"c\"", 'C', "abc"},
    {"'abc  ' - 'def'", 'C', "abcdef  "},
    {"'b' $ 'abc'", 'L', ".T."},
    {"'' $ 'abc'", 'L', ".F."},
    {"'d' $ 'abc'", 'L', ".F."},
    {".T. AND .F.", 'L', ".F."},
    {".t. .and. .y.", 'L', ".T."},
    {"NOT .F.", 'L', ".T."},
    {"!.F. .AND. .T.", 'L', ".T."},
    {".F. OR .T.", 'L', ".T."},
    {".NOT. .T. OR .T.", 'L', ".T."},
    {"NOT .T. AND .F. OR .T.", 'L', ".T."},
    {".NULL. AND .F.", 'L', ".F."},
    {".NULL. OR .T.", 'L', ".T."},
    {"ISNULL(.NULL. AND .T.)", 'L', ".T."},
    {"ISNULL(.NULL. + 1)", 'L', ".T."},
    {"1 < 2 AND 2 >= 2 AND 3 > 2 AND 2 <= 1 = .F.", 'L', ".T."},
    {"1 + 1 = 2", 'L', ".T."},
    {"1 <> 2 AND 1 != 2 AND 1 # 2", 'L', ".T."},
    {"DTOS({^2024-01-15} + 1)", 'C', "20240116"},
    {"DTOS({^2024/02/28} + 1)", 'C', "20240229"},
    {"DTOS(1 + {^2024-12-31})", 'C', "20250101"},
    {"{^2024-03-01} - {^2024-02-01}", 'N', "29"},
    {"DTOS({})", 'C', "        "},
    {"EMPTY({/:})", 'L', ".T."},
    {"TTOC({^2024-01-15 10:30:15}, 1)", 'C', "20240115103015"},
    {"TTOC({^2024-01-15 10:30:15} + 60, 1)", 'C', "20240115103115"},
    {"HOUR({^2024-01-15 10:30 PM})", 'N', "22"},
    {"{^2024-01-15 10:00} - {^2024-01-15 09:59:30}", 'N', "30"},
};
INSTANTIATE_TEST_SUITE_P(Operators, Values, ::testing::ValuesIn(kOperators));

// Positions and lengths count characters, not UTF-8 bytes: LEN('Grüße') is 5 and its ß stands at
// 4. AT finds overlapping matches, so the second 'aa' in 'aaaa' is at 2, while RAT counts matches
// from the right. STRTRAN's fourth and fifth arguments are the first match to replace and how
// many: with 2 and 1, only the middle a of banana changes. CHRTRAN drops characters that have no
// partner, here b. PADL cuts a text that is too long at its right end, though it pads on the left.
const Case kText[] = {
    {"UPPER('abc')", 'C', "ABC"},
    {"LOWER([ÄBC])", 'C', "äbc"},
    {"PROPER('hello wORLD')", 'C', "Hello World"},
    {"ALLTRIM('  a b  ')", 'C', "a b"},
    {"LTRIM('  a ')", 'C', "a "},
    {"RTRIM(' a  ')", 'C', " a"},
    {"TRIM(' a  ')", 'C', " a"},
    {"ALLTRIM('xXaxx', 1, 'x')", 'C', "a"},
    {"LEFT('abcdef', 2)", 'C', "ab"},
    {"LEFT('abc', -1)", 'C', ""},
    {"RIGHT('abcdef', 2)", 'C', "ef"},
    {"RIGHT('ab', 5)", 'C', "ab"},
    {"SUBSTR('abcdef', 2, 3)", 'C', "bcd"},
    {"SUBSTR('abcdef', 5)", 'C', "ef"},
    {"SUBSTR('abc', 5)", 'C', ""},
    {"SUBS('Grüße', 3, 2)", 'C', "üß"},
    {"STUFF('abcdef', 2, 3, 'XY')", 'C', "aXYef"},
    {"STUFF('abc', 2, 0, 'Z')", 'C', "aZbc"},
    {"PADL('ab', 5, '*')", 'C', "***ab"},
    {"PADR('ab', 4)", 'C', "ab  "},
    {"PADC('ab', 6, '-')", 'C', "--ab--"},
    {"PADL('abcdef', 3)", 'C', "abc"},
    {"PADL(42, 5)", 'C', "   42"},
    {"SPACE(3)", 'C', "   "},
    {"REPLICATE('ab', 3)", 'C', "ababab"},
    {"LEN('Grüße')", 'N', "5"},
    {"AT('b', 'abcabc')", 'N', "2"},
    {"AT('b', 'abcabc', 2)", 'N', "5"},
    {"AT('aa', 'aaaa', 2)", 'N', "2"},
    {"AT('x', 'abc')", 'N', "0"},
    {"ATC('B', 'abc')", 'N', "2"},
    {"RAT('b', 'abcabc')", 'N', "5"},
    {"RAT('b', 'abcabc', 2)", 'N', "2"},
    {"AT('ß', 'Grüße')", 'N', "4"},
    {"OCCURS('a', 'banana')", 'N', "3"},
    {"STRTRAN('banana', 'a', 'o')", 'C', "bonono"},
    {"STRTRAN('banana', 'a', 'o', 2, 1)", 'C', "banona"},
    {"STRTRAN('BaNAna', 'a', '-', 1, 99, 1)", 'C', "B-N-n-"},
    {"STRTRAN('banana', 'an')", 'C', "ba"},
    {"CHRTRAN('abcabc', 'ab', 'x')", 'C', "xcxc"},
    {"CHR(65) + CHR(228)", 'C', "Aä"},
    {"ASC('ä')", 'N', "228"},
    {"ASC('')", 'N', "0"},
    {"TRANSFORM(1234.5, '9,999.99')", 'C', "1,234.50"},
    {"TRANSFORM(12.5, '9,999.99')", 'C', "   12.50"},
    {"TRANSFORM(-12.5, '999.9')", 'C', "-12.5"},
    {"TRANSFORM(5, '@L 999')", 'C', "005"},
    {"TRANSFORM(12345, '999')", 'C', "***"},
    {"TRANSFORM(0, '@Z 999')", 'C', "   "},
    {"TRANSFORM(42, '@B 9999')", 'C', "42  "},
    {"TRANSFORM('abc', '@!')", 'C', "ABC"},
    {"TRANSFORM('abc', '!XX')", 'C', "Abc"},
    {"TRANSFORM('12345', '@R 99-999')", 'C', "12-345"},
    {"TRANSFORM(1.5)", 'C', "1.5"},
    {"TRANSFORM(42)", 'C', "42"},
    {"TRANSFORM(.T.)", 'C', ".T."},
    {"TRANSFORM(.F., 'Y')", 'C', "N"},
};
INSTANTIATE_TEST_SUITE_P(Text, Values, ::testing::ValuesIn(kText));

// Halves round away from zero, and 2.675 gives 2.68 although the nearest double lies slightly
// below it. STR gives up decimals before it gives up the number: 1.25 in three places becomes 1.3,
// and asterisks appear only when the whole part does not fit. MOD follows the divisor's sign, so
// MOD(7, -3) is 7 - 9 = -2. The SIGN row packs three results into one number: -1 + 0 + 100 = 99.
// BINTOC texts must sort in the order of their numbers, negatives included.
const Case kNumbers[] = {
    {"STR(3.14159, 8, 2)", 'C', "    3.14"},
    {"STR(12345.678, 12, 2)", 'C', "    12345.68"},
    {"STR(42)", 'C', "        42"},
    {"STR(2.675, 6, 2)", 'C', "  2.68"},
    {"STR(123456, 4)", 'C', "****"},
    {"STR(-1.5, 5)", 'C', "   -2"},
    {"STR(1.25, 3, 2)", 'C', "1.3"},
    {"VAL('12abc')", 'N', "12"},
    {"VAL(' -3.25')", 'N', "-3.25"},
    {"VAL('1.5e2')", 'N', "150"},
    {"VAL('x')", 'N', "0"},
    {"VAL('1e999') > 1e308", 'L', ".T."},
    {"VAL('-1e999') = -VAL('1e999')", 'L', ".T."},
    {"VAL('-1e999') < -1e308", 'L', ".T."},
    {"INT(-3.7)", 'N', "-3"},
    {"ROUND(2.675, 2)", 'N', "2.68"},
    {"ROUND(1250, -2)", 'N', "1300"},
    {"ROUND(-2.5, 0)", 'N', "-3"},
    {"MOD(-7, 3)", 'N', "2"},
    {"MOD(7, -3)", 'N', "-2"},
    {"ABS(-4)", 'N', "4"},
    {"MAX(3, 7, 5)", 'N', "7"},
    {"MIN('b', 'a', 'c')", 'C', "a"},
    {"MAX('ab', 'abc')", 'C', "abc"},
    {"DTOS(MAX({^2024-01-01}, {^2023-01-01}))", 'C', "20240101"},
    {"CEILING(1.2)", 'N', "2"},
    {"FLOOR(-1.2)", 'N', "-2"},
    {"SIGN(-5) + SIGN(0) * 10 + SIGN(3) * 100", 'N', "99"},
    {"CTOBIN(BINTOC(-5))", 'N', "-5"},
    {"CTOBIN(BINTOC(300, 2))", 'N', "300"},
    {"CTOBIN(BINTOC(-300, '8R'), '8R')", 'N', "-300"},
    {"LEN(BINTOC(7, 2))", 'N', "2"},
    {"BINTOC(-1) < BINTOC(1) AND BINTOC(1) < BINTOC(256)", 'L', ".T."},
};
INSTANTIATE_TEST_SUITE_P(Numbers, Values, ::testing::ValuesIn(kNumbers));

// January 14, 2024 is a Sunday: day 1 by default, day 7 when the second argument starts the week
// on Monday. GOMONTH falls back to the last day of a shorter month, so March 31, 2024 less 13
// months is February 28, 2023. Text that is no date gives an empty date and not a fault. The rows
// that read the clock check only a length or a type, because their values change from run to run.
const Case kDates[] = {
    {"YEAR({^2024-05-06}) * 10000 + MONTH({^2024-05-06}) * 100 + DAY({^2024-05-06})", 'N',
     "20240506"},
    {"DOW({^2024-01-14})", 'N', "1"},
    {"DOW({^2024-01-14}, 2)", 'N', "7"},
    {"CDOW({^2024-01-14})", 'C', "Sunday"},
    {"CMONTH({^2024-02-01})", 'C', "February"},
    {"DTOS(GOMONTH({^2024-01-31}, 1))", 'C', "20240229"},
    {"DTOS(GOMONTH({^2024-03-31}, -13))", 'C', "20230228"},
    {"DTOS(DATE(2024, 2, 29))", 'C', "20240229"},
    {"TTOC(DATETIME(2024, 2, 29, 23, 59, 58), 1)", 'C', "20240229235958"},
    {"DTOS(TTOD({^2024-01-15 10:30}))", 'C', "20240115"},
    {"TTOC(DTOT({^2024-01-15}), 1)", 'C', "20240115000000"},
    {"MINUTE({^2024-01-15 10:31:42}) * 100 + SEC({^2024-01-15 10:31:42})", 'N', "3142"},
    {"DTOC({^2024-01-15})", 'C', "01/15/24"},
    {"DTOC({^2024-01-15}, 1)", 'C', "20240115"},
    {"DTOS(CTOD('01/15/2024'))", 'C', "20240115"},
    {"DTOS(CTOD('nonsense'))", 'C', "        "},
    {"TTOC(CTOT('01/15/2024 02:05:09 PM'), 1)", 'C', "20240115140509"},
    {"TTOC(CTOT('01/15/2024 14:05'), 1)", 'C', "20240115140500"},
    {"VARTYPE(CTOT('01/15/2024'))", 'C', "T"},
    {"EMPTY(CTOT('nonsense'))", 'L', ".T."},
    {"TTOC({^2024-01-15 14:05:09}, 2)", 'C', "02:05:09 PM"},
    {"LEN(TIME())", 'N', "8"},
    {"VARTYPE(DATE()) + VARTYPE(DATETIME())", 'C', "DT"},
};
INSTANTIATE_TEST_SUITE_P(Dates, Values, ::testing::ValuesIn(kDates));

// TYPE judges source text and answers U for an unknown name and for broken syntax alike, where
// evaluating them directly would be a fault. It calls a null L, while VARTYPE calls it X. IIF must
// evaluate only the branch it takes, or the row naming nosuchvar would fail; a null condition
// takes the second branch. A null is not EMPTY, but it makes BETWEEN null.
const Case kChoices[] = {
    {"TYPE('1 + 1')", 'C', "N"},
    {"TYPE('nosuchvar')", 'C', "U"},
    {"TYPE('{^2024-01-01}')", 'C', "D"},
    {"TYPE('1 +')", 'C', "U"},
    {"TYPE('.NULL.')", 'C', "L"},
    {"TYPE('$5')", 'C', "Y"},
    {"TYPE('nosuchproc()')", 'C', "U"},
    {"VARTYPE(.NULL.)", 'C', "X"},
    {"VARTYPE('a') + VARTYPE(1) + VARTYPE($1.5) + VARTYPE(.T.)", 'C', "CNYL"},
    {"EMPTY('  ') AND EMPTY(0) AND EMPTY({}) AND EMPTY(.F.)", 'L', ".T."},
    {"EMPTY(.NULL.)", 'L', ".F."},
    {"EMPTY('a')", 'L', ".F."},
    {"ISNULL(.NULL.)", 'L', ".T."},
    {"NVL(.NULL., 5)", 'N', "5"},
    {"NVL(3, 5)", 'N', "3"},
    {"IIF(1 > 2, 'a', 'b')", 'C', "b"},
    {"IIF(.T., 1, nosuchvar)", 'N', "1"},
    {"IIF(.NULL., 1, 2)", 'N', "2"},
    {"BETWEEN(5, 1, 10)", 'L', ".T."},
    {"BETWEEN(11, 1, 10)", 'L', ".F."},
    {"ISNULL(BETWEEN(.NULL., 1, 10))", 'L', ".T."},
    {"INLIST(3, 1, 2, 3)", 'L', ".T."},
    {"INLIST('b', 'a', 'c')", 'L', ".F."},
    {"EVALUATE('2 * 21')", 'N', "42"},
    {"EVAL('UPPER(custname)')", 'C', "ACME      "},
    {"ISNULL(UPPER(.NULL.) = 'A')", 'L', ".T."},
};
INSTANTIATE_TEST_SUITE_P(Choices, Values, ::testing::ValuesIn(kChoices));

}  // namespace
