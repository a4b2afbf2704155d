// Argument conversion at the edge of the system functions.
#include "platform/os/system_arguments.h"

#include <cmath>

namespace os {

namespace {

bool is_text(const rt::Value& v) {
    return v.is_text() && !v.is_null();
}

}  // namespace

int32_t integer_argument(const rt::Arguments& args, size_t i) {
    const rt::Value& v = args[i];
    if (!v.is_numeric() || v.is_null()) return 0;
    const double n = std::trunc(v.as_number());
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
    if (!args.passed(i) || bytes.size() + 1 > buffer_length(args, i)) return false;
    std::string buffer = args[i].as_text();
    buffer.replace(0, bytes.size(), bytes);
    buffer[bytes.size()] = '\0';
    args.set(i, rt::Value(std::move(buffer)));
    return true;
}

void set_integer(rt::Arguments& args, size_t i, int32_t n) {
    if (args.passed(i)) args.set(i, rt::Value(int(n)));
}

}  // namespace os
