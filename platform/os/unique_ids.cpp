// GUIDs from libuuid, whose bytes are in network order.
#include "platform/os/unique_ids.h"

#include <uuid/uuid.h>

#include <algorithm>

namespace os {

std::string new_guid() {
    uuid_t id;
    ::uuid_generate_random(id);
    std::string bytes(reinterpret_cast<const char*>(id), sizeof id);
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return bytes;
}

std::string guid_text(std::string_view guid) {
    if (guid.size() != 16) return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Byte order of the text: the three little-endian fields highest byte first.
    static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string text = "{";
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        const auto b = static_cast<unsigned char>(guid[size_t(kOrder[i])]);
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text + "}";
}

}  // namespace os
