// Code pages, marks, CHR/ASC, case mapping, UTF-8/UTF-16LE and the
// character-wise helpers.
#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using rt::CodePage;

// The list is in ascending order and held() is compared with it as a vector, so the order counts
// as well as the contents. It also supplies the parameters of the EveryPage suite: a page added
// here gets those tests too.
const std::vector<int> required_pages = {437,  737,  850,   852,   857,   861,  865,
                                         866,  874,  1250,  1251,  1252,  1253, 1254,
                                         1255, 1256, 10000, 10006, 10007, 10029};

TEST(CodePage, HoldsTheTablePages) {
    EXPECT_EQ(CodePage::held(), required_pages);
}

class EveryPage : public testing::TestWithParam<int> {};

// The comparison with the original bytes also proves that no two bytes of a page share a
// character. If two did, encode could give back just one of them and the other would come back
// changed.
TEST_P(EveryPage, AllBytesRoundTrip) {
    const CodePage* page = CodePage::find(GetParam());
    ASSERT_NE(page, nullptr);
    std::string bytes;
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    const std::string text = page->decode(bytes);
    EXPECT_EQ(rt::char_length(text), 256u);
    const rt::Encoded back = page->encode(text);
    ASSERT_TRUE(back.bytes.has_value()) << "refused at " << back.failed_position;
    EXPECT_EQ(*back.bytes, bytes);
}

// Zero is the answer for a page without a mark, so a held page must have a nonzero one, and
// reading that mark must lead back to the same page.
TEST_P(EveryPage, HasAMarkThatNamesIt) {
    const uint8_t mark = rt::mark_from_codepage(GetParam());
    EXPECT_NE(mark, 0);
    EXPECT_EQ(rt::codepage_from_mark(mark), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, testing::ValuesIn(required_pages));

struct KnownByte {
    int page;
    uint8_t byte;
    char32_t c;
};

TEST(CodePage, KnownMappings) {
    const KnownByte cases[] = {
        {437, 0x81, U'ü'},
        {437, 0xE1, U'ß'},
        {850, 0x81, U'ü'},
        {850, 0xD5, U'ı'},
        {852, 0xA5, U'ą'},
        {866, 0x80, U'А'},
        {1250, 0x8A, U'Š'},
        {1251, 0xC0, U'А'},
        {1252, 0x80, U'€'},
        {1252, 0x9F, U'Ÿ'},
        {865, 0x9B, U'ø'},
        {861, 0x8B, U'Ð'},
        {737, 0x80, U'Α'},
        {857, 0x8D, U'ı'},
        {1253, 0xC1, U'Α'},
        {1254, 0xD0, U'Ğ'},
        {1255, 0xE0, U'א'},
        {1256, 0xC7, U'ا'},
        {874, 0xA1, U'ก'},
        {10000, 0xA7, U'ß'},
        {10006, 0xC1, U'Ν'},
        {10007, 0xDF, U'я'},
        {10029, 0x84, U'Ą'},
        {1252, 0x41, U'A'},
        // undefined bytes: C1 control of the same value, else private use
        {1252, 0x81, 0x81},
        {1252, 0x9D, 0x9D},
        {1253, 0xAA, 0xF7AA},
        {874, 0xFF, 0xF7FF},
    };
    for (const auto& k : cases) {
        const CodePage* page = CodePage::find(k.page);
        ASSERT_NE(page, nullptr) << k.page;
        EXPECT_EQ(page->to_unicode(k.byte), k.c) << k.page << " byte " << int(k.byte);
        EXPECT_EQ(page->from_unicode(k.c), k.byte) << k.page << " byte " << int(k.byte);
    }
}

// One non-ASCII byte at every position around the runs that are copied whole.
TEST_P(EveryPage, DecodesEachByteWhereverItStands) {
    const CodePage* page = CodePage::find(GetParam());
    for (int b = 0; b < 256; ++b) {
        // The text is 21 bytes long, so 0 and 20 are its ends, while 7, 8, 9 and 16 lie at or next
        // to multiples of eight.
        for (std::size_t at : {0u, 1u, 7u, 8u, 9u, 16u, 20u}) {
            std::string bytes(21, 'x');
            bytes[at] = static_cast<char>(b);
            std::string expected(at, 'x');
            rt::append_utf8(expected, page->to_unicode(static_cast<uint8_t>(b)));
            // The tail has 20 - at letters, which with the leading ones and the tested character
            // makes 21 characters. The UTF-8 text may be longer than 21 bytes, since one page byte
            // can become two or three.
            expected.append(20 - at, 'x');
            ASSERT_EQ(page->decode(bytes), expected) << "byte " << b << " at " << at;
            ASSERT_EQ(page->decode_owned(bytes), expected) << "byte " << b << " at " << at;
        }
    }
}

TEST(CodePage, DecodesToUtf8KeepingNul) {
    // The length is given because the text holds a NUL, at which a plain literal would end. Eight
    // page bytes become ten in UTF-8, as ü and ä take two each.
    const std::string bytes("M\x81ller\0\x84", 8);
    EXPECT_EQ(CodePage::find(850)->decode(bytes), std::string("Müller\0ä", 10));
}

struct Refusal {
    int page;
    std::string text;
    // Counted in characters from 1, not in bytes: in "Привет ä" the six letters and the blank come
    // first, so the ä is at 8, although it starts at byte offset 13.
    std::size_t position;
    char32_t c;
};

TEST(CodePage, RefusesWhatThePageCannotHold) {
    // The last row holds a malformed byte. It counts as one character and is reported as U+FFFD at
    // position 2. Its literal is split because \xFFb would be read as a single hex escape.
    const Refusal cases[] = {
        {437, "Aä€", 3, U'€'},
        {850, "Preis 5 €", 9, U'€'},
        {1252, "abcж", 4, U'ж'},
        {866, "Привет ä", 8, U'ä'},
        {1250, "Œuvre", 1, U'Œ'},
        {1252,
         "a\xFF"
         "b",
         2, 0xFFFD},
    };
    for (const auto& r : cases) {
        const rt::Encoded e = CodePage::find(r.page)->encode(r.text);
        EXPECT_FALSE(e.bytes.has_value()) << r.text;
        EXPECT_EQ(e.failed_position, r.position) << r.text;
        EXPECT_EQ(e.failed_character, r.c) << r.text;
    }
}

TEST(CodePage, ReplacingEncodeSubstitutesOnlyOnRequest) {
    // The euro sign is three bytes of UTF-8 but one character, so it gives a single question mark.
    // The ä exists on page 437 and keeps its own byte, 0x84.
    EXPECT_EQ(CodePage::find(437)->encode_replacing("a€bä", '?'), "a?b\x84");
}

TEST(CodePage, EncodedSuccessCarriesNoFailure) {
    const rt::Encoded e = CodePage::application().encode("Grüße €");
    ASSERT_TRUE(e.bytes.has_value());
    EXPECT_EQ(*e.bytes,
              "Gr\xFC\xDF"
              "e \x80");
    // Failure positions start at 1, so 0 cannot be mistaken for a refusal of the first character.
    EXPECT_EQ(e.failed_position, 0u);
}

// A mark can name a page that has no table: 0x68 gives 895, yet find(895) is null, so a caller has
// to check the pointer even after a mark was recognised. Zero means "none" in both directions, for
// the marks 0x00 and 0x05 as for page 65001.
TEST(CodePageMark, MarksAndUnheldPages) {
    EXPECT_EQ(rt::codepage_from_mark(0x00), 0);
    EXPECT_EQ(rt::codepage_from_mark(0x05), 0);
    EXPECT_EQ(rt::codepage_from_mark(0x03), 1252);
    EXPECT_EQ(rt::codepage_from_mark(0x02), 850);
    EXPECT_EQ(rt::codepage_from_mark(0x68), 895);
    EXPECT_EQ(rt::codepage_from_mark(0x7B), 932);
    EXPECT_EQ(rt::mark_from_codepage(620), 0x69);
    EXPECT_EQ(rt::mark_from_codepage(65001), 0);
    EXPECT_EQ(CodePage::find(895), nullptr);
    EXPECT_EQ(CodePage::find(932), nullptr);
}

TEST(ChrAsc, AllCodesBothWays) {
    std::set<std::string> seen;
    for (int n = 0; n < 256; ++n) {
        const std::string c = rt::chr(static_cast<uint8_t>(n));
        EXPECT_EQ(rt::char_length(c), 1u) << n;
        EXPECT_EQ(rt::asc(c), n);
        seen.insert(c);
    }
    // A full set shows that the 256 codes give 256 different characters.
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(rt::chr(128), "€");
    // The expected string is built with a length, since the literal "\0" would convert to an empty
    // string.
    EXPECT_EQ(rt::chr(0), std::string(1, '\0'));
    EXPECT_EQ(rt::chr(0xE4), "ä");
}

TEST(ChrAsc, AscTakesTheFirstCharacter) {
    EXPECT_EQ(rt::asc("€uro"), 128);
    EXPECT_EQ(rt::asc("Äpfel"), 0xC4);
    // Empty text gives 0, the same code as a NUL character, whereas a character that the page
    // lacks gives no value at all.
    EXPECT_EQ(rt::asc(""), 0);
    EXPECT_EQ(rt::asc("жук"), std::nullopt);
}

struct CasePair {
    std::string lower;
    std::string upper;
};

TEST(CaseMapping, ApplicationPageLetters) {
    const CasePair cases[] = {
        {"müller-lüdenscheidt", "MÜLLER-LÜDENSCHEIDT"},
        {"äöü éèê çñ øåæ þð", "ÄÖÜ ÉÈÊ ÇÑ ØÅÆ ÞÐ"},
        {"ÿ š œ ž", "Ÿ Š Œ Ž"},
        {"abc xyz 123", "ABC XYZ 123"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::upper(c.lower), c.upper);
        EXPECT_EQ(rt::lower(c.upper), c.lower);
    }
}

// ß has no single capital on the page, and the capital of µ is a Greek letter outside it. × and ÷
// lie 0x20 apart like a letter pair, so mapping by a fixed offset would turn one into the other.
// Letters foreign to the page stay as they are.
TEST(CaseMapping, LettersWithoutAPairStay) {
    EXPECT_EQ(rt::upper("Straße"), "STRAßE");
    EXPECT_EQ(rt::lower("STRAßE"), "straße");
    EXPECT_EQ(rt::upper("µ ÷ ×"), "µ ÷ ×");
    EXPECT_EQ(rt::lower("µ ÷ ×"), "µ ÷ ×");
    EXPECT_EQ(rt::upper("жук"), "жук");
    EXPECT_EQ(rt::lower("ЖУК"), "ЖУК");
}

TEST(Utf8, Validity) {
    // The refused rows cover truncated sequences (C3 and E2 82), overlong forms (C0 AF and E0 80
    // AF), a surrogate (ED A0 80), a value above U+10FFFF (F4 90 80 80) and a lone continuation
    // byte (80). EF BF BD is U+FFFD itself and is valid.
    const std::pair<std::string, bool> cases[] = {
        {"abc", true},           {"\xC3\xA4", true},      {"\xF0\x9D\x84\x9E", true},
        {"\xEF\xBF\xBD", true},  {"\xC3", false},         {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"\x80", false},         {"\xE2\x82", false},
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(rt::is_valid_utf8(bytes), valid) << bytes;
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(rt::from_utf8("a\xFF"
                            "b\xC3"),
              "a\uFFFDb\uFFFD");
    EXPECT_EQ(rt::from_utf8("Grüße"), "Grüße");
    // A truncated sequence gives one replacement for each of its bytes, not one for the whole: E2
    // 82 before b becomes two.
    EXPECT_EQ(rt::to_code_points("a\xE2\x82"
                                 "b"),
              U"a\uFFFD\uFFFDb");
}

TEST(Utf8, CodePointsRoundTrip) {
    const std::u32string points = U"Aä€\U0001D11E";
    EXPECT_EQ(rt::from_code_points(points), "Aä€\U0001D11E");
    EXPECT_EQ(rt::to_code_points(rt::from_code_points(points)), points);
    EXPECT_EQ(rt::from_code_points(U"\x110000"), "\uFFFD");
}

TEST(Utf16le, BothWays) {
    const std::string text = "Gä€\U0001D11E";
    // Low byte first: U+20AC is stored as AC 20. U+1D11E needs the surrogate pair D834 DD1E,
    // stored as 34 D8 1E DD, which brings the total to ten bytes.
    const std::string bytes("G\0\xE4\0\xAC\x20\x34\xD8\x1E\xDD", 10);
    EXPECT_EQ(rt::to_utf16le(text), bytes);
    EXPECT_EQ(rt::from_utf16le(bytes), text);
}

// An odd byte at the end and a surrogate without its partner each give one replacement. The unit
// after a lone high surrogate is not swallowed, so the A survives.
TEST(Utf16le, BrokenInputBecomesReplacementCharacters) {
    EXPECT_EQ(rt::from_utf16le(std::string("A\0B", 3)), "A\uFFFD");
    EXPECT_EQ(rt::from_utf16le(std::string("\x34\xD8"
                                           "A\0",
                                           4)),
              "\uFFFDA");
    EXPECT_EQ(rt::from_utf16le(std::string("\x1E\xDD", 2)), "\uFFFD");
}

struct Cut {
    // Counted from 1; a start of 0 acts like 1 and does not shorten the count, so {0, 2} gives
    // "Gr".
    std::size_t start;
    std::size_t count;
    std::string expected;
};

TEST(Characters, LengthAndSubstr) {
    const std::string text = "Grüße";
    EXPECT_EQ(rt::char_length(text), 5u);
    EXPECT_EQ(rt::char_length(""), 0u);
    // A malformed byte counts as one character, in line with the single replacement it gets when
    // decoded.
    EXPECT_EQ(rt::char_length("a\xFF"), 2u);
    const Cut cases[] = {
        {3, 2, "üß"},
        {1, 2, "Gr"},
        {0, 2, "Gr"},
        {4, std::string::npos, "ße"},
        {2, 100, "rüße"},
        {6, 1, ""},
        {9, std::string::npos, ""},
        {3, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::substr(text, c.start, c.count), c.expected) << c.start << "," << c.count;
    }
}

}  // namespace
