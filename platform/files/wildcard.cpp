// Wildcard patterns ("*", "?") matched without regard to case, and the listings
// of a folder's files by such a pattern and of its subfolders.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/files/files.h"
#include "platform/runtime/case_blind.h"

namespace files {
namespace {

namespace fs = std::filesystem;

bool matches_folded(std::u32string_view name, std::u32string_view pattern) {
    size_t n = 0, p = 0;
    size_t star = std::u32string_view::npos, star_name = 0;  // last "*" and where it resumed
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            star_name = n;
        } else if (star != std::u32string_view::npos) {
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

// The names of the folder's entries that are not hidden and that `wanted` takes,
// sorted case-blind (byte order between names that fold alike).
std::vector<std::string> list_entries(
    std::string_view folder,
    const std::function<bool(const fs::directory_entry&, const std::string&)>& wanted) {
    std::vector<std::string> names;
    std::error_code ec;
    const std::string where = folder.empty() ? std::string(".") : resolve(folder);
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with('.') && wanted(*it, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto fa = rt::fold_case_code_points(a), fb = rt::fold_case_code_points(b);
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

}  // namespace

bool matches_wildcard(std::string_view name, std::string_view pattern) {
    const std::u32string folded_name = rt::fold_case_code_points(name);
    const std::u32string folded_pattern = rt::fold_case_code_points(pattern);
    if (matches_folded(folded_name, folded_pattern)) return true;
    // "kunden?.*" also takes "kunden1", as the served system lists it
    const std::u32string_view shorter =
        std::u32string_view(folded_pattern).substr(0, folded_pattern.size() - 2);
    return folded_pattern.ends_with(U".*") && folded_name.find(U'.') == std::u32string::npos &&
           matches_folded(folded_name, shorter);
}

std::vector<std::string> list_files(std::string_view pattern) {
    const std::string normal = normalise_separators(pattern);
    std::string mask = file_name(normal);
    if (mask.empty()) mask = "*";
    return list_entries(folder_of(normal),
                        [&](const fs::directory_entry& entry, const std::string& name) {
                            std::error_code ec;
                            return entry.is_regular_file(ec) && matches_wildcard(name, mask);
                        });
}

std::vector<std::string> list_folders(std::string_view folder) {
    return list_entries(folder, [](const fs::directory_entry& entry, const std::string&) {
        std::error_code ec;
        return !entry.is_symlink(ec) && entry.is_directory(ec);
    });
}

}  // namespace files
