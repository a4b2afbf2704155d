// Byte and digit keys counted up, with the skip rule and the wrap.
#include "proclib/id_keys.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/byte_string.h"
#include "proclib/arguments.h"
#include "proclib/byte_codecs.h"
#include "proclib/digit_codecs.h"

namespace proclib {

namespace {

// The alphabet each digit kind passes to the codec, which puts a blank in
// front as digit 0, and the base that gives.
struct DigitKind {
    rt::Value alphabet;
    double base;
};

DigitKind digit_kind(int kind) {
    switch (kind) {
        case 4:
            return {rt::Value(), 82};  // the default alphabet: its blank and 81 more
        case 5:
            return {rt::Value(1), 103};
        case 6:
            return {rt::Value(2), 212};
        default:
            return {rt::Value("0123456789"), 11};
    }
}

}  // namespace

IdKeys::IdKeys(int kind, size_t length) : kind_(kind), length_(length) {
    const double base = kind == 3 ? 256 : digit_kind(kind).base;
    if (kind != 3) alphabet_ = digit_kind(kind).alphabet;
    // Past 2^53 whole numbers are no longer exact: such a length never wraps.
    const double all = std::pow(base, double(length));
    largest_ = all > 9007199254740992.0 ? 9007199254740992.0 : all - 1;
}

double IdKeys::value_of(const rt::Value& key) const {
    if (!rt::is_byte_string(key)) return 0;
    const std::optional<std::string> bytes = rt::bytes_of(key);
    if (!bytes) return 0;
    const std::string first = bytes->substr(0, length_);
    if (std::all_of(first.begin(), first.end(), [](char c) { return c == '\0'; })) return 0;
    const rt::Value text = rt::byte_text(first);
    const rt::Value v = kind_ == 3 ? ibyte2dez(text) : iStr2Dez(text, alphabet_);
    return number_or(v, 0);
}

rt::Value IdKeys::key_of(double value) const {
    if (kind_ != 3) return iDEZ2STR(rt::Value(value), rt::Value(int64_t(length_)), alphabet_);
    const rt::Value bytes = idez2byte(rt::Value(value), rt::Value(int64_t(length_)));
    return rt::byte_text(bytes.kind() == rt::Kind::Binary ? bytes.as_binary().bytes : "");
}

bool IdKeys::skipped(double value) const {
    if (kind_ != 3) return false;
    const std::string bytes = *rt::bytes_of(key_of(value));
    const bool comma = bytes.find(',') != std::string::npos;
    const bool blank = bytes.find_first_not_of(" \t\r\n") == std::string::npos;
    return comma || blank;
}

std::optional<double> IdKeys::settle(double start) {
    double v = std::max(start, 1.0);
    if (kind_ != 3) {
        if (v > largest_) v = 1;
        ++tried_;
        return v;
    }
    while (v <= largest_ && skipped(v)) ++v;
    if (v > largest_) return std::nullopt;
    return v;
}

std::optional<double> IdKeys::next(double taken) {
    if (kind_ != 3 && tried_ >= largest_) return std::nullopt;
    return settle(taken + 1);
}

}  // namespace proclib
