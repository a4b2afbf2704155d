// Host and login names from the kernel and the user database.
#include "platform/os/names.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace os {

namespace {

// The user database's entry for the effective user, read into buffer.
const passwd* own_entry(passwd& entry, std::vector<char>& buffer) {
    passwd* found = nullptr;
    // The buffer grows fourfold from 1024 bytes, and 1048576 is the last size tried. Only ERANGE,
    // a buffer too small, leads to another try. A return of 0 with found still null means that the
    // user has no entry.
    for (buffer.resize(1024); buffer.size() <= (1u << 20); buffer.resize(buffer.size() * 4)) {
        const int rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
        if (rc != ERANGE) return rc == 0 ? found : nullptr;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> host_name() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is kept out of the call and stays zero, so the name is terminated even if it
    // was cut short.
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return std::nullopt;
    return std::string(name);
}

std::optional<std::string> login_name() {
    passwd entry{};
    std::vector<char> buffer;
    const passwd* own = own_entry(entry, buffer);
    if (!own || !own->pw_name || !*own->pw_name) return std::nullopt;
    // pw_name points into the local buffer, so the text must be copied before returning.
    return std::string(own->pw_name);
}

std::optional<std::string> home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home);
    passwd entry{};
    std::vector<char> buffer;
    const passwd* own = own_entry(entry, buffer);
    if (!own || !own->pw_dir || !*own->pw_dir) return std::nullopt;
    return std::string(own->pw_dir);
}

}  // namespace os
