// Little- and big-endian integer access on byte buffers: the table file and
// the index pages keep little-endian integers, the memo file and the record
// numbers and child pointers of interior index entries big-endian ones.
// Also the NUL-ended texts of fixed-width byte fields. Callers check the
// bounds; these read and write in place.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace table::bytes {

inline uint64_t le(std::string_view b, size_t at, int width) {
    uint64_t v = 0;
    // Eight bytes at once where the buffer has them (width is at most 8).
    if (std::endian::native == std::endian::little && at + 8 <= b.size()) {
        std::memcpy(&v, b.data() + at, 8);
        return width >= 8 ? v : v & ((uint64_t(1) << (8 * width)) - 1);
    }
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

inline uint32_t be(std::string_view b, size_t at, int width) {
    if (std::endian::native == std::endian::little && width == 4) {
        uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return __builtin_bswap32(v);
    }
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

inline void put_le(std::string& b, size_t at, uint64_t v, int width) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(b.data() + at, &v, size_t(width));
        return;
    }
    for (int i = 0; i < width; ++i, v >>= 8) b[at + size_t(i)] = char(v & 0xFF);
}

inline void put_be(std::string& b, size_t at, uint64_t v, int width) {
    if (std::endian::native == std::endian::little && width == 4) {
        const uint32_t x = __builtin_bswap32(uint32_t(v));
        std::memcpy(b.data() + at, &x, 4);
        return;
    }
    for (int i = width - 1; i >= 0; --i, v >>= 8) b[at + size_t(i)] = char(v & 0xFF);
}

// The text in len bytes at `at`, up to its first NUL.
inline std::string text_until_nul(std::string_view b, size_t at, size_t len) {
    std::string_view s = b.substr(at, len);
    return std::string(s.substr(0, s.find('\0')));
}

}  // namespace table::bytes
