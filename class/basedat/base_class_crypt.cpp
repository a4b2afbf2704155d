// The scramble of short texts: each byte XOR the repeating key's byte at its
// place plus the offset, XOR 255. Scrambling twice with the same key and
// offset gives the text back. Texts and keys are bytes in the application
// code page, so texts scrambled elsewhere with the same key read back.
#include <string>

#include "class/basedat/base_class.h"
#include "platform/runtime/blanks.h"
#include "platform/runtime/byte_string.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "proclib/host_objects.h"

namespace basedat {

namespace {

// The bytes of a text or binary value. A character the page cannot hold
// raises 11 without naming it: the texts are secrets.
std::optional<std::string> secret_bytes(const rt::Value& v) {
    if (v.kind() == rt::Kind::Binary) return rt::bytes_of(v);
    if (!v.is_text() || v.is_null()) return std::string();
    rt::Encoded encoded = rt::CodePage::application().encode(v.as_text());
    if (!encoded.bytes) {
        rt::raise(rt::Fault(rt::kErrInvalidArgument));
        return std::nullopt;
    }
    return encoded.bytes;
}

// The configured default key; raises 1734 naming the setting when there is none.
std::optional<std::string> default_key() {
    std::optional<rt::Value> key =
        proclib::host::property(proclib::host::kAppConfig, base_class::kKeySetting);
    if (key && !key->is_null() && (key->is_text() || key->kind() == rt::Kind::Binary)) {
        std::optional<std::string> bytes = secret_bytes(*key);
        if (bytes && !bytes->empty()) return bytes;
    }
    const std::string setting =
        std::string(proclib::host::kAppConfig) + "." + std::string(base_class::kKeySetting);
    rt::raise(
        rt::Fault(rt::kErrPropertyNotFound, "Property " + setting + " is not found.", setting));
    return std::nullopt;
}

}  // namespace

std::string base_class::crypt(const rt::Value& tcp, const rt::Value& tnoffset,
                              const rt::Value& tcv) {
    const size_t offset = tnoffset.is_numeric() && !tnoffset.is_null() && tnoffset.as_number() > 0
                              ? size_t(tnoffset.as_number())
                              : 0;
    std::optional<std::string> key = secret_bytes(tcv);
    if (!key) return {};
    if (rt::trim_blanks(*key).empty()) key = default_key();
    if (!key) return {};
    std::optional<std::string> text = secret_bytes(tcp);
    if (!text) return {};
    std::string out(text->size(), '\0');
    for (size_t k = 0; k < text->size(); ++k)
        out[k] = char(uint8_t((*text)[k]) ^ uint8_t((*key)[(k + offset) % key->size()]) ^ 0xFF);
    return rt::byte_text(out).as_text();
}

}  // namespace basedat
