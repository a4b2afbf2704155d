// Wildcard patterns ("*", "?") matched without regard to case, and the listing
// of a folder's files by such a pattern.
#include <algorithm>
#include <filesystem>

#include "platform/files/case_fold.h"
#include "platform/files/files.h"

namespace files {
namespace {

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

}  // namespace

bool matches_wildcard(std::string_view name, std::string_view pattern) {
    const std::u32string folded_name = detail::fold_case(name);
    const std::u32string folded_pattern = detail::fold_case(pattern);
    if (matches_folded(folded_name, folded_pattern)) return true;
    // "kunden?.*" also takes "kunden1", as the served system lists it
    const std::u32string_view shorter =
        std::u32string_view(folded_pattern).substr(0, folded_pattern.size() - 2);
    return folded_pattern.ends_with(U".*") && folded_name.find(U'.') == std::u32string::npos &&
           matches_folded(folded_name, shorter);
}

std::vector<std::string> list_files(std::string_view pattern) {
    const std::string normal = normalise_separators(pattern);
    const std::string folder = folder_of(normal);
    std::string mask = file_name(normal);
    if (mask.empty()) mask = "*";
    std::vector<std::string> names;
    std::error_code ec;
    const std::string where = folder.empty() ? std::string(".") : resolve(folder);
    for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code type_ec;
        if (name.starts_with('.') || !it->is_regular_file(type_ec)) continue;
        if (matches_wildcard(name, mask)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto fa = detail::fold_case(a), fb = detail::fold_case(b);
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

}  // namespace files
