// MkGUID and MkUUID: a new identifier through its wrapper, written as text
// by the system's GUID writer.
#include "platform/runtime/codepage.h"
#include "proclib/api_wrappers.h"
#include "proclib/arguments.h"
#include "proclib/system_services.h"

namespace proclib {

namespace {

// The identifier in braces, 38 characters; "" when the system writes none.
std::string braced_text(const Value& id) {
    Value buffer(std::string(80, '\0'));
    if (StringFromGUID2(id, buffer, 40) == 0) return {};
    return rt::from_utf16le(std::string_view(buffer.as_text()).substr(0, 76));
}

std::string without_braces(const std::string& braced) {
    return braced.size() == 38 ? braced.substr(1, 36) : std::string();
}

}  // namespace

std::string MkGUID(const rt::Value& tlbraces) {
    Value guid(std::string(16, '\0'));
    if (CoCreateGuid(guid) != 0) return {};
    const std::string braced = braced_text(guid);
    return is_true(tlbraces) ? braced : without_braces(braced);
}

std::string MkUUID() {
    Value uuid(std::string(16, '\0'));
    if (UuidCreate(uuid) != 0) return {};
    return without_braces(braced_text(uuid));
}

}  // namespace proclib
