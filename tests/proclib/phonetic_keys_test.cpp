// Folding, phonetic keys and normalised spellings of German names.
#include "proclib/phonetic_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/codepage.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

struct KeyCase {
    std::string name;
    std::string key;
};

// The test framework finds this by argument type, so it must stand in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.key);
}

class ChrTranslate : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ChrTranslate, PlainLowerCaseLettersAndBlanks) {
    EXPECT_EQ(proclib::CHRTranslate(GetParam().name), GetParam().key);
}

// The first row shows the order of the steps: outer blanks go first, then the hyphen and the
// digit, so the blank before the 2 is left at the end. Rows such as "Çà", "Ýý" and "×÷" pin what
// the table gives, even where the result is not the letter one would expect.
INSTANTIATE_TEST_SUITE_P(
    Names, ChrTranslate,
    ::testing::Values(KeyCase{"  Müller-Lüdenscheidt 2  ", "muellerluedenscheidt "},
                      KeyCase{"Éclair", "eclair"}, KeyCase{"Straße", "strasse"},
                      KeyCase{"ÄÖÜäöü", "aeoeueaeoeue"}, KeyCase{"Ångström", "angstroem"},
                      KeyCase{"Ñoño", "nono"}, KeyCase{"Çà", "a"}, KeyCase{"Ýý", "ss"},
                      KeyCase{"Ðð", "dd"}, KeyCase{"×÷", "cc"}, KeyCase{"Øø", ""},
                      KeyCase{"Ìíîï", "iiii"}, KeyCase{"Ùúûü", "uuuue"}, KeyCase{"O'Neil", "oneil"},
                      KeyCase{"", ""}));

TEST(ChrTranslate, CodesThatStandForOtherLettersInTheTable) {
    // Codes 166, 168, 180, 184, 188 and 189 of the page are no letters there.
    EXPECT_EQ(proclib::CHRTranslate(rt::chr(166) + rt::chr(168)), "ss");
    // Both codes of a pair fold to the same letter, as upper and lower case do for ordinary
    // letters.
    EXPECT_EQ(proclib::CHRTranslate(rt::chr(180) + rt::chr(184)), "zz");
    EXPECT_EQ(proclib::CHRTranslate(rt::chr(188) + rt::chr(189)), "oo");
}

class SoundTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SoundTest, DigitCodeBySound) {
    EXPECT_EQ(proclib::Soundtest(GetParam().name), GetParam().key);
}

// Spellings that sound alike must share a key, as the four forms of Meier do with 67. Vowels count
// only at the start: "Ulrich" is 0 for U, then 5, 7 and 4 for l, r and ch. Groups collapse, so
// "Schmidt" is 8 for Sch, 6 for m and 2 for dt, while x gives two digits, 48. Words are coded one
// after the other: "Max Meier" is 648 followed by 67.
INSTANTIATE_TEST_SUITE_P(
    Names, SoundTest,
    ::testing::Values(KeyCase{"Meier", "67"}, KeyCase{"Mayer", "67"}, KeyCase{"Maier", "67"},
                      KeyCase{"Meyer", "67"}, KeyCase{"Müller", "657"}, KeyCase{"Mueller", "657"},
                      KeyCase{"A", "0"}, KeyCase{"Philipp", "351"}, KeyCase{"Paul", "15"},
                      KeyCase{"Matz", "68"}, KeyCase{"Max Meier", "64867"}, KeyCase{"", ""},
                      KeyCase{"Schmidt", "862"}, KeyCase{"Schmitt", "862"},
                      KeyCase{"Christa", "4782"}, KeyCase{"Deutsch", "28"},
                      KeyCase{"Bäcker", "147"}, KeyCase{"Becker", "147"}, KeyCase{"Wachs", "348"},
                      KeyCase{"Hexe", "48"}, KeyCase{"Strauß", "8278"}, KeyCase{"Zacke", "84"},
                      KeyCase{"Ulrich", "0574"}));

struct LetterKeyCase {
    Value name;
    // When true, the key is padded with blanks to the length of the name; when left empty, the key
    // has no padding.
    Value keep;
    std::string key;
};

void PrintTo(const LetterKeyCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.keep, c.key);
}

class KlangTest : public ::testing::TestWithParam<LetterKeyCase> {};

TEST_P(KlangTest, LetterKeyBySound) {
    EXPECT_EQ(proclib::klangtest(GetParam().name, GetParam().keep), GetParam().key);
}

// "Xaver" with three blanks has eight characters, so its six-letter key gets two blanks.
// "Schulz-Lüdenscheidt" has nineteen and its key eighteen, so one is added. Without the flag inner
// blanks vanish too, as in "Van der Berg". Umlauts and their two-letter spellings meet in one key,
// as "Jäger" and "Jaeger" do, and doubled letters shrink to one.
INSTANTIATE_TEST_SUITE_P(
    Names, KlangTest,
    ::testing::Values(LetterKeyCase{"Schmitz", {}, "SKMITS"}, LetterKeyCase{"Schmidt", {}, "SKMIT"},
                      LetterKeyCase{"Meyer", {}, "MEIER"}, LetterKeyCase{"Maier", {}, "MEIER"},
                      LetterKeyCase{"Mayer", {}, "MEIER"},
                      LetterKeyCase{"Xaver   ", true, "KSAWER  "},
                      LetterKeyCase{"Xaver", {}, "KSAWER"}, LetterKeyCase{"Quast", {}, "KWAST"},
                      LetterKeyCase{"Jäger", {}, "IAEKER"}, LetterKeyCase{"Jaeger", {}, "IAEKER"},
                      LetterKeyCase{"Großmann", {}, "KROSMAN"},
                      LetterKeyCase{"Bäuerle", {}, "PEUERLE"}, LetterKeyCase{"Hoyer", {}, "HOUEER"},
                      LetterKeyCase{"Van der Berg", {}, "WANTERPERK"},
                      LetterKeyCase{"Lutz", true, "LUTS"},
                      LetterKeyCase{"Schulz-Lüdenscheidt", true, "SKULTS-LUETENSKEIT "},
                      LetterKeyCase{"", {}, ""}, LetterKeyCase{"   ", true, "   "},
                      LetterKeyCase{"Heinrich", {}, "HEINRIK"}));

// K and Z at the start both become C, umlauts become two letters and ß becomes SS, after outer
// blanks are cut. A missing argument or a number gives an empty text instead of an error.
TEST(StrNorm, NormalisedSpelling) {
    EXPECT_EQ(proclib::str_norm("Köhler"), "COEHLER");
    EXPECT_EQ(proclib::str_norm("Koehler"), "COEHLER");
    EXPECT_EQ(proclib::str_norm(" Strauß "), "STRAUSS");
    EXPECT_EQ(proclib::str_norm("Zürich"), "CUERICH");
    EXPECT_EQ(proclib::str_norm("Bär"), "BAER");
    EXPECT_EQ(proclib::str_norm(""), "");
    EXPECT_EQ(proclib::str_norm(), "");
    EXPECT_EQ(proclib::str_norm(Value(4)), "");
}

}  // namespace
