// Argument conversion at the edge of the system functions.
#include "platform/os/system_arguments.h"

#include <cmath>

#include "platform/os/last_error.h"

namespace os {

namespace {

// Converts between the argument values of a call and the integers, texts and fixed-size blocks the
// system functions work on. The readers answer a null or a value of the wrong kind with 0 or an
// empty string instead of failing. The fillers copy the argument, overwrite its start and set it
// back, so its length, which stands for the caller's buffer size, never changes.
bool is_text(const rt::Value& v) {
    return v.is_text() && !v.is_null();
}

bool is_block(const rt::Value& v) {
    return !v.is_null() && (v.kind() == rt::Kind::Text || v.kind() == rt::Kind::Binary);
}

}  // namespace

int32_t integer_argument(const rt::Arguments& args, size_t i) {
    const rt::Value& v = args[i];
    if (!v.is_numeric() || v.is_null()) return 0;
    const double n = std::trunc(v.as_number());
    // Converting a double beyond the 64-bit range is undefined, so numbers near 2^63 (about
    // 9.22e18) and above give 0. Smaller ones keep their low 32 bits: 4294967295 becomes -1.
    if (!std::isfinite(n) || std::fabs(n) >= 9.2e18) return 0;
    return int32_t(uint32_t(uint64_t(int64_t(n))));
}

std::string text_argument(const rt::Arguments& args, size_t i) {
    const rt::Value& v = args[i];
    if (!is_text(v)) return {};
    const std::string& text = v.as_text();
    return text.substr(0, text.find('\0'));
}

size_t buffer_length(const rt::Arguments& args, size_t i) {
    return is_text(args[i]) ? args[i].as_text().size() : 0;
}

bool fill_buffer(rt::Arguments& args, size_t i, std::string_view bytes) {
    // The extra byte is for the NUL: a text of 5 bytes needs a buffer of at least 6.
    if (!args.passed(i) || bytes.size() + 1 > buffer_length(args, i)) return false;
    std::string buffer = args[i].as_text();
    buffer.replace(0, bytes.size(), bytes);
    buffer[bytes.size()] = '\0';
    args.set(i, rt::Value(std::move(buffer)));
    return true;
}

std::string block_argument(const rt::Arguments& args, size_t i) {
    return is_block(args[i]) ? args[i].as_text() : std::string();
}

bool fill_block(rt::Arguments& args, size_t i, std::string_view bytes) {
    if (!args.passed(i) || !is_block(args[i]) || bytes.size() > args[i].as_text().size())
        return false;
    std::string block = args[i].as_text();
    block.replace(0, bytes.size(), bytes);
    args.set(i, rt::Value(rt::Binary{std::move(block)}));
    return true;
}

std::string little_endian(uint64_t n, size_t width) {
    // The width test comes first because shifting a 64-bit number by 64 is undefined. With width
    // 4, 0x100000000 shifted by 32 leaves 1, so n becomes 0xFFFFFFFF.
    if (width < 8 && n >> (8 * width)) n = (uint64_t(1) << (8 * width)) - 1;
    std::string bytes(width, '\0');
    for (size_t k = 0; k < width && k < 8; ++k) bytes[k] = char((n >> (8 * k)) & 0xFF);
    return bytes;
}

rt::Value failed_call(int32_t error, int32_t result) {
    set_last_error(error);
    return rt::Value(int(result));
}

void set_integer(rt::Arguments& args, size_t i, int32_t n) {
    if (args.passed(i)) args.set(i, rt::Value(int(n)));
}

}  // namespace os
