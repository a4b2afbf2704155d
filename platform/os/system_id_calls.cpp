// The system functions that make GUIDs and write them as text.
#include "platform/os/last_error.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"
#include "platform/os/unique_ids.h"
#include "platform/runtime/codepage.h"

namespace os::calls {

namespace {

constexpr int32_t kOk = 0;
constexpr int32_t kInvalidArgument = int32_t(0x80070057);  // the COM result E_INVALIDARG

rt::Value new_guid_into(rt::Arguments& a, int32_t failure) {
    if (!fill_block(a, 0, new_guid())) return failed_call(kErrorInvalidParameter, failure);
    return rt::Value(int(kOk));
}

}  // namespace

rt::Value co_create_guid(rt::Arguments& a) {
    return new_guid_into(a, kInvalidArgument);
}

rt::Value uuid_create(rt::Arguments& a) {
    return new_guid_into(a, kErrorInvalidParameter);
}

// Writes the text in UTF-16 with its NUL and gives the characters written,
// or 0 when the size in characters is too small.
rt::Value string_from_guid2(rt::Arguments& a) {
    const std::string text = guid_text(std::string_view(block_argument(a, 0)).substr(0, 16));
    const int32_t capacity = integer_argument(a, 2);
    if (text.empty() || capacity < int32_t(text.size() + 1) ||
        !fill_block(a, 1, rt::to_utf16le(text + '\0')))
        return rt::Value(0);
    return rt::Value(int(text.size() + 1));
}

}  // namespace os::calls
