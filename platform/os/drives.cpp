// The drive map of the process and the network shares of the mount table.
#include "platform/os/drives.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/runtime/case_blind.h"

namespace os {

namespace {

// Keeps a map from letters to folders and the path of a mount table in one process-wide object,
// and answers questions from these and from /proc. Code that touches the object holds its mutex,
// and letters given by callers are upper-cased before they serve as keys. A share lookup copies
// the table's path under the lock and reads the file without it, bringing the wanted share and
// each network mount to one "//server/share" form before comparing them.
struct DriveMap {
    std::mutex mutex;
    std::map<char, Drive> drives{{'C', {"/", ""}}};
    std::string mount_table;
};

DriveMap& drive_map() {
    static DriveMap m;
    return m;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool octal(char c) {
    return c >= '0' && c <= '7';
}

// A field of the mount table, its octal escapes (\040 for a blank) decoded.
std::string unescaped(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The bound makes sure three digits follow the backslash. "\040" gives 0*64 + 4*8 + 0 =
        // 32, a blank; a backslash without three octal digits after it is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) &&
            octal(field[i + 2]) && octal(field[i + 3])) {
            out +=
                char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// "//server/share" with forward slashes and no slash at the end.
std::string share_key(std::string_view share) {
    // "\\srv\data\" comes out as "//srv/data". Stripping stops at two characters, so a bare "//"
    // stays whole.
    std::string key(share);
    for (char& c : key)
        if (c == '\\') c = '/';
    while (key.size() > 2 && key.back() == '/') key.pop_back();
    return key;
}

// The source of a network mount in the same form; nullopt for a local one.
std::optional<std::string> network_source(const std::string& type, const std::string& source) {
    static constexpr std::array<std::string_view, 3> kSmb{"cifs", "smb3", "smbfs"};
    for (std::string_view t : kSmb)
        if (type == t) return share_key(source);
    // For "srv:/export/data" the colon is at 3 and the path starts at 5, which gives
    // "//srv/export/data". An export of the root, "srv:/", has no path left and ends as "//srv".
    if (type == "nfs" || type == "nfs4") {
        const size_t colon = source.find(':');
        if (colon == std::string::npos) return std::nullopt;
        const size_t path = source.find_first_not_of('/', colon + 1);
        return share_key("//" + source.substr(0, colon) + "/" +
                         (path == std::string::npos ? "" : source.substr(path)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<char> drive_letter(std::string_view drive) {
    if (drive.size() != 2 || drive[1] != ':') return std::nullopt;
    const char letter = upper(drive[0]);
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return letter;
}

std::optional<Drive> mapped_drive(char letter) {
    DriveMap& m = drive_map();
    std::lock_guard lock(m.mutex);
    auto it = m.drives.find(upper(letter));
    if (it == m.drives.end()) return std::nullopt;
    return it->second;
}

void map_drive(char letter, Drive drive) {
    DriveMap& m = drive_map();
    std::lock_guard lock(m.mutex);
    m.drives[upper(letter)] = std::move(drive);
}

bool unmap_drive(char letter) {
    DriveMap& m = drive_map();
    std::lock_guard lock(m.mutex);
    return m.drives.erase(upper(letter)) > 0;
}

void reset_drive_map() {
    DriveMap& m = drive_map();
    std::lock_guard lock(m.mutex);
    m.drives = {{'C', {"/", ""}}};
}

std::optional<std::string> mounted_share(std::string_view share) {
    std::string table;
    {
        DriveMap& m = drive_map();
        std::lock_guard lock(m.mutex);
        // The default is chosen at each lookup, so setting an empty path goes back to the system's
        // table.
        table = m.mount_table.empty() ? "/proc/self/mounts" : m.mount_table;
    }
    const std::string wanted = share_key(share);
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string source, folder, type;
        if (!(fields >> source >> folder >> type)) continue;
        // Escapes are decoded only after the line is split; decoding first would let a blank
        // inside a folder name break it into two fields.
        const auto key = network_source(type, unescaped(source));
        if (key && rt::same_name(*key, wanted)) return unescaped(folder);
    }
    return std::nullopt;
}

void use_mount_table(std::string path) {
    DriveMap& m = drive_map();
    std::lock_guard lock(m.mutex);
    m.mount_table = std::move(path);
}

bool files_open_under(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The kernel's links under /proc/self/fd name resolved paths, so links in the folder's own
    // path must be resolved too before the two can be compared as text.
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    std::string prefix = root.string();
    if (!prefix.ends_with('/')) prefix += '/';
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd", ec)) {
        std::error_code link_error;
        // The link gets an error code of its own, so a descriptor that cannot be read is passed
        // over and the scan goes on.
        const std::string target = fs::read_symlink(fd.path(), link_error).string();
        // Both sides end in a slash, so "/mnt/data/" takes "/mnt/data" itself and "/mnt/data/a"
        // but not "/mnt/database".
        if (!link_error && (target + '/').starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace os
