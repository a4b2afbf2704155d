// GetNetNames through the name functions' wrappers.
#include <algorithm>

#include "platform/runtime/codepage.h"
#include "proclib/api_wrappers.h"
#include "proclib/arguments.h"
#include "proclib/system_services.h"

namespace proclib {

namespace {

// Answers one of several network names of the machine or its user, chosen by a number. Every kind
// fills the same NameBuffer through a system wrapper, which writes both the text and its length,
// and first cuts the text to that length. A failed call gives the empty text, except for kind 5,
// which answers with a message.
constexpr int kDnsDomain = 2;
constexpr int kDnsFullyQualified = 3;
constexpr int kDirectoryDomain = 12;
constexpr int kCantAccessDomainInfo = 1351;

struct NameBuffer {
    // The size goes in as the room in the buffer and must match its length.
    Value buffer{std::string(250, '\0')};
    Value size{250};

    // The first n characters, n the size the system wrote back.
    std::string first() const {
        return std::string(
            rt::substr(buffer.as_text(), 1, size_t(std::max<int64_t>(0, whole_or(size, 0)))));
    }
};

// GetUserName counts the closing NUL in the size it returns, so the cut text can still end in one.
std::string without_nuls(std::string text) {
    std::erase(text, '\0');
    return text;
}

}  // namespace

std::string GetNetNames(const rt::Value& tnart) {
    // A null or empty argument means kind 1, while one that is no number becomes -1 and ends in
    // the default branch.
    const int64_t kind = tnart.is_null() || tnart.is_empty() ? 1 : whole_or(tnart, -1);
    NameBuffer n;
    switch (kind) {
        case 1:
            return GetComputerName(n.buffer, n.size) > 0 ? without_nuls(n.first()) : "";
        case 2:
            return GetUserName(n.buffer, n.size) > 0 ? trimmed(without_nuls(n.first())) : "";
        case 3:
        case 4:
            return GetComputerNameEx(kind == 3 ? kDnsDomain : kDnsFullyQualified, n.buffer,
                                     n.size) != 0
                       ? n.first()
                       : "";
        case 5:
            if (GetComputerObjectName(kDirectoryDomain, n.buffer, n.size) != 0)
                return trimmed(n.first());
            // The error code has to be read straight after the failed call, before another system
            // call can replace it.
            return GetLastError() == kCantAccessDomainInfo ? "Kein Zugriff auf Domain-Info"
                                                           : "unbekannter Fehler";
        default:
            return "";
    }
}

}  // namespace proclib
