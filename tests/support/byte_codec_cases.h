// Cases both sets of byte codecs must agree on: the repair tool's own and the
// library's. Each test suite runs them against its codecs.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_printing.h"

namespace codec_cases {

inline std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += char(b);
    return s;
}

struct ByteRead {
    std::string in;
    bool is_signed;
    double little, big;  // read lowest byte first, and highest byte first
};

inline void PrintTo(const ByteRead& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.is_signed, c.little, c.big);
}

inline const std::vector<ByteRead>& byte_reads() {
    static const std::vector<ByteRead> cases{
        {bytes({1, 0, 0, 0}), false, 1, 16777216},
        {bytes({0, 1, 0, 0}), false, 256, 65536},
        {bytes({2, 1}), false, 258, 513},
        {bytes({255, 255}), true, -1, -1},
        {bytes({255, 255}), false, 65535, 65535},
        // The sign rule takes 65536 off whatever the width.
        {bytes({255, 255, 0, 0}), true, -1, 4294901760.0 - 65536},
        {bytes({255, 255, 0, 0}), false, 65535, 4294901760.0},
        {bytes({0, 0, 1, 0}), true, 65536 - 65536, 256},
        {bytes({0x10, 0x27, 0, 0}), true, 10000, 270991360 - 65536},
        {bytes({0xff, 0x7f}), true, 32767, 65407 - 65536},
        {bytes({0, 0x80}), true, 32768 - 65536, 128},
        {bytes({255}), true, 255, 255},
        {bytes({1, 2, 3, 4, 5, 6}), false, 6618611909121.0, 1108152157446.0},
        {"", true, 0, 0},
        {"", false, 0, 0},
    };
    return cases;
}

struct ByteWrite {
    double number;
    int width;           // 0: the default of 4
    std::string little;  // lowest byte first
};

inline void PrintTo(const ByteWrite& c, std::ostream* os) {
    test_cases::print_fields(os, c.number, c.width, c.little);
}

inline const std::vector<ByteWrite>& byte_writes() {
    static const std::vector<ByteWrite> cases{
        {1, 4, bytes({1, 0, 0, 0})},
        {258, 2, bytes({2, 1})},
        {255, 1, bytes({255})},
        {1.9, 1, bytes({1})},
        {26, 0, bytes({26, 0, 0, 0})},
        {65535, 2, bytes({255, 255})},
        {4294967295.0, 4, bytes({255, 255, 255, 255})},
        {197121, 3, bytes({1, 2, 3})},
        {0, 2, bytes({0, 0})},
        {6618611909121.0, 6, bytes({1, 2, 3, 4, 5, 6})},
        {4294967296.0, 8, bytes({0, 0, 0, 0, 1, 0, 0, 0})},
    };
    return cases;
}

// Numbers that do not fit the width, negative ones among them.
inline const std::vector<ByteWrite>& byte_overflows() {
    static const std::vector<ByteWrite> cases{
        {256, 1, ""}, {65536, 2, ""}, {4294967296.0, 0, ""},
        {-1, 4, ""},  {-0.5, 1, ""},  {281474976710656.0, 6, ""},
    };
    return cases;
}

}  // namespace codec_cases
