// jGetLastSpace and jWrapCaption: where rows break, the indents, the cut at
// the maximum length and the length shown.
#include "proclib/caption_wrap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "proclib/arguments.h"
#include "tests/proclib/box_recorder.h"

namespace {

using proclib::jGetLastSpace;
using proclib::jWrapCaption;
using rt::Value;

std::vector<std::string> rows_of(const std::string& text) {
    std::vector<std::string> rows;
    std::stringstream in(text);
    for (std::string row; std::getline(in, row, '\r');) rows.push_back(row);
    return rows;
}

// Words of five letters and a blank: "abcd0 abcd1 ..." cut to n characters.
std::string words(size_t n) {
    std::string text;
    for (int i = 0; text.size() < n; ++i) text += "abcd" + std::to_string(i % 10) + " ";
    text.resize(n);
    return text;
}

struct LastSpaceCase {
    std::string text;
    int64_t row;
    std::string delimiters;
    int64_t length;
};

TEST(JGetLastSpace, FirstRowLengths) {
    const std::vector<LastSpaceCase> cases{
        {"abc def", 7, " ", 7},          // exactly the row length
        {"abc", 10, " ", 3},             // shorter than the row
        {"abc def ghi", 8, " ", 8},      // the blank at the row's last place
        {"abc def ghi", 6, " ", 4},      // the last blank within the row
        {"abc-def ghi", 6, " -", 4},     // the farthest of the break characters
        {"ab/cd-efgh ij", 9, " -/", 6},  // "-" lies farther than "/"
        {"abcdefghijkl", 5, " -/", 5},   // none within the row: cut hard
        {"abcdefgh jkl", 5, "", 5},      // no break characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(jGetLastSpace(c.text, c.row, c.delimiters), c.length) << c.text << " " << c.row;
}

TEST(JWrapCaption, RowsEndAtBreaksWithinTheRowLength) {
    proclib_test::BoxRecorder rec;
    const std::string text = words(100);
    const std::string wrapped = jWrapCaption(Value(text), {}, {}, {}, Value(40));
    EXPECT_EQ(wrapped.find('\n'), std::string::npos);
    const std::vector<std::string> rows = rows_of(wrapped);
    ASSERT_EQ(rows.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_LE(rows[i].size(), 40u);
        if (i + 1 < rows.size()) {
            EXPECT_EQ(rows[i].back(), ' ');
        }
        joined += rows[i];
    }
    EXPECT_EQ(joined, proclib::trimmed(text));
    EXPECT_EQ(rec.waits, (std::vector<std::string>{std::to_string(wrapped.size() + 1)}));
}

TEST(JWrapCaption, Cases) {
    proclib_test::BoxRecorder rec;
    struct Case {
        std::string text;
        Value first, rest, maxlen, row, delimiters;
        std::string wrapped;
    };
    const std::vector<Case> cases{
        {"", {}, {}, {}, {}, {}, ""},
        {"   kurz  ", {}, {}, {}, {}, {}, "kurz"},
        // a word longer than the row is cut hard at the row length
        {"abcdefghijklmnop qr", {}, {}, {}, Value(10), {}, "abcdefghij\rklmnop qr"},
        // indents of the first and the other rows count in the row length
        {"aaa bbb ccc ddd",
         Value(2),
         Value(4),
         {},
         Value(9),
         {},
         "  aaa \r    bbb \r    ccc \r    ddd"},
        // only the given break characters break
        {"aa-bb cc", {}, {}, {}, Value(5), Value("-"), "aa-\rbb cc"},
        // a text exactly the row length is one row
        {"abcdefghij", {}, {}, {}, Value(10), {}, "abcdefghij"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jWrapCaption(Value(c.text), c.first, c.rest, c.maxlen, c.row, c.delimiters),
                  c.wrapped)
            << c.text;
}

TEST(JWrapCaption, AMaximumLengthEndsTheTextInDots) {
    proclib_test::BoxRecorder rec;
    const std::string wrapped = jWrapCaption(Value(words(200)), {}, {}, Value(50));
    EXPECT_LT(wrapped.size(), 50u);
    EXPECT_EQ(wrapped.substr(wrapped.size() - 3), "...");
    EXPECT_EQ(wrapped, words(46) + "...");
    // the upper bound holds for a larger maximum too
    EXPECT_LE(jWrapCaption(Value(words(3000)), {}, {}, Value(5000)).size(), 1024u);
}

}  // namespace
