// The network drive procedures through their own bindings of mpr.
#include "proclib/network_drives.h"

#include <algorithm>

#include "platform/runtime/arguments.h"
#include "platform/runtime/codepage.h"
#include "proclib/api_binding.h"
#include "proclib/arguments.h"
#include "proclib/message_box.h"

namespace proclib {

namespace {

// Connects and disconnects network drives and finds the share behind a drive letter, through three
// functions of mpr. Each procedure binds its function first if that hasn't happened yet, then
// calls it with an argument list whose entries the call can write back to. A result of 0 means
// success.
constexpr ApiFunction kAddConnection{"WNetAddConnection", "mpr", "WNetAddConnection"};
constexpr ApiFunction kCancelConnection{"WNetCancelConnection", "mpr", "WNetCancelConnection"};
constexpr ApiFunction kGetConnection{"WNetGetConnection", "mpr", "WNetGetConnection"};

constexpr int kMoreData = 234;
constexpr int64_t kDefaultBufferSize = 500;
constexpr int64_t kLongestBuffer = 32767;  // the longest path the system knows

// The first character of the argument and ":".
std::string drive_of(const rt::Value& drive) {
    // "x:\docs" and "x" both give "x:"; an empty argument gives just ":".
    return std::string(rt::substr(text_or_empty(drive), 1, 1)) + ":";
}

}  // namespace

void jMapDriveApi(const rt::Value& tcresource, const rt::Value& tcdrive,
                  const rt::Value& tcpassword) {
    bind_unless_bound(kAddConnection);
    // The system call takes the password before the drive, unlike this procedure's own parameters.
    rt::Arguments args({tcresource, tcpassword, rt::Value(drive_of(tcdrive))});
    const bool connected = integer_result(call_bound(kAddConnection, args)) == 0;
    jMESSAGEBOX(
        rt::Value(connected ? "Connection to server Successfull" : "Connection to server Failed"),
        rt::Value(0), rt::Value("Shared Connect"));
}

void jUnMapDriveApi(const rt::Value&, const rt::Value& tcdrive, const rt::Value&) {
    bind_unless_bound(kCancelConnection);
    rt::Arguments args({rt::Value(drive_of(tcdrive)), rt::Value(0)});
    // The result is dropped, so a caller doesn't learn whether the drive was released.
    call_bound(kCancelConnection, args);
}

rt::Value jGetUNCPath(const rt::Value& tcpath, const rt::Value& tnbuffersize) {
    if (!is_text(tcpath)) return tcpath;
    const std::string& path = tcpath.as_text();
    const std::string drive(rt::substr(path, 1, 2));
    const std::string rest(rt::substr(path, 3));
    bind_unless_bound(kGetConnection);
    // The size is limited before one character is added, so it lies between 1 and 32768, and is
    // 501 by default. The limit also keeps the conversion to int and the allocation in range.
    const int64_t size = std::clamp<int64_t>(is_number(tnbuffersize) ? whole_or(tnbuffersize, 0)
                                                                     : kDefaultBufferSize,
                                             0, kLongestBuffer) +
                         1;
    rt::Arguments args(
        {rt::Value(drive), rt::Value(std::string(size_t(size), ' ')), rt::Value(int(size))});
    switch (integer_result(call_bound(kGetConnection, args))) {
        case 0: {
            const std::string& buffer = args[1].as_text();
            // The buffer was filled with blanks, so the text ends at the first NUL and the
            // remainder is cut away. With x: connected to \\server\share, "x:\docs" becomes
            // "\\server\share\docs".
            return rt::Value(trimmed(buffer.substr(0, buffer.find('\0'))) + rest);
        }
        case kMoreData: {
            // Asked again only with more room than this call had, so it ends.
            const int64_t needed = whole_or(args[2], 0);
            // If 501 characters were too few and 600 are needed, the second call has 601. Were 600
            // asked for again, it would no longer be larger, and the path would come back
            // unchanged.
            return needed > size && needed <= kLongestBuffer ? jGetUNCPath(tcpath, args[2])
                                                             : tcpath;
        }
        // A path whose first two characters name no connected drive ends here too, and is returned
        // as given.
        default:
            return tcpath;
    }
}

}  // namespace proclib
