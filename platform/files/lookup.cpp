// Finds a path on disk the way the served system would: each component by its
// exact name, else by a case-blind match among the entries of its folder.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/case_blind.h"

namespace files {
namespace {

bool entry_exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// The entry of `folder` whose name matches `name` without regard to case; the
// first in byte order when several do, so the choice is stable. Empty when none.
std::string case_blind_match(const std::string& folder, std::string_view name) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
    const std::u32string wanted = rt::fold_case_code_points(name);
    std::string best;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (rt::fold_case_code_points(candidate) == wanted && (best.empty() || candidate < best)) {
            best = std::move(candidate);
        }
    }
    return best;
}

}  // namespace

std::string resolve(std::string_view path) {
    const std::string normal = normalise_separators(path);
    std::string resolved;
    size_t pos = 0;
    if (normal.starts_with('/')) {
        resolved = "/";
        pos = normal.find_first_not_of('/');
        if (pos == std::string::npos) return resolved;
    }
    bool found = true;  // once a component is missing, the rest stay as given
    while (pos < normal.size()) {
        size_t end = normal.find('/', pos);
        if (end == std::string::npos) end = normal.size();
        const std::string_view part = std::string_view(normal).substr(pos, end - pos);
        if (!part.empty()) {
            std::string exact = resolved + std::string(part);
            if (found && !entry_exists(exact) && part != "." && part != "..") {
                const std::string match = case_blind_match(resolved, part);
                found = !match.empty();
                if (found) exact = resolved + match;
            }
            resolved = std::move(exact);
            if (end < normal.size()) resolved += '/';
        }
        pos = end + 1;
    }
    return resolved;
}

}  // namespace files
