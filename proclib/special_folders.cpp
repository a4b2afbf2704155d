// SpecialFolders and GetSpecialFolderPath through the shell's functions.
#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/arguments.h"
#include "platform/runtime/error.h"
#include "proclib/api_binding.h"
#include "proclib/arguments.h"
#include "proclib/folders.h"

namespace proclib {

namespace {

// Finds the path of a Windows shell folder through library functions bound at run time.
// SpecialFolders turns a name or number into a folder number, gets an item id list for it, has the
// list turned into a path and frees it; GetSpecialFolderPath takes the number as given and needs a
// single call. Both bind before they call, return the empty text when binding fails, and read the
// results from the argument list afterwards.
constexpr ApiFunction kFolderLocation{"SHGetSpecialFolderLocation", "shell32",
                                      "SHGetSpecialFolderLocation"};
constexpr ApiFunction kPathFromIdList{"SHGetPathFromIDList", "shell32", "SHGetPathFromIDList"};
constexpr ApiFunction kFreeIdList{"CoTaskMemFree", "ole32", "CoTaskMemFree"};
constexpr ApiFunction kFolderPath{"SHGetSpecialFolderPath", "shell32", "SHGetSpecialFolderPath"};

struct NamedFolder {
    std::string_view name;
    int csidl;
};
constexpr std::array<NamedFolder, 5> kNamedFolders{{{"APPDATA", 26},
                                                    {"COMMONAPPDATA", 35},
                                                    {"DESKTOP", 16},
                                                    {"LOCALAPPDATA", 28},
                                                    {"PERSONAL", 5}}};

std::string upper_ascii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// The number of the folder the argument names; nullopt for none.
std::optional<int> csidl_of(const rt::Value& folder) {
    if (is_number(folder)) return int(whole_or(folder, 0));
    if (!is_text(folder) || folder.as_text().empty()) return std::nullopt;
    const std::string name = upper_ascii(folder.as_text());
    // Only the start has to match, so "Desktop folder" finds DESKTOP. No name in the table begins
    // with another, so their order does not matter; a new entry could change that.
    for (const NamedFolder& f : kNamedFolders)
        if (name.starts_with(f.name)) return f.csidl;
    return std::nullopt;
}

std::string up_to_nul(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::string SpecialFolders(const rt::Value& folder) {
    const std::optional<int> csidl = csidl_of(folder);
    if (!csidl) {
        rt::raise(rt::Fault(rt::kErrInvalidArgument));
        return {};
    }
    // All three are bound before the first call, so no list is allocated while the function that
    // frees it is unavailable.
    for (const ApiFunction* f : {&kFolderLocation, &kPathFromIdList, &kFreeIdList})
        if (!bind_anew(*f)) return {};
    rt::Arguments location({rt::Value(0), rt::Value(*csidl), rt::Value(0)});
    // The blanks give the callee room to write and serve as the failure result: if either call
    // fails, path is still blank and trims to the empty text.
    std::string path(260, ' ');
    if (integer_result(call_bound(kFolderLocation, location)) == 0) {
        rt::Arguments read({location[2], rt::Value(path)});
        if (integer_result(call_bound(kPathFromIdList, read)) == 1)
            path = up_to_nul(read[1].as_text());
    }
    // The list belongs to the caller and is freed even when no path came out of it; if the slot is
    // still 0, CoTaskMemFree does nothing.
    rt::Arguments free({location[2]});
    call_bound(kFreeIdList, free);
    return trimmed(path);
}

std::string GetSpecialFolderPath(const rt::Value& csidl) {
    if (!bind_anew(kFolderPath)) return {};
    rt::Arguments args({rt::Value(0), rt::Value(std::string(255, ' ')), csidl});
    if (integer_result(call_bound(kFolderPath, args)) == 0) return {};
    std::string path = trimmed(args[1].as_text());
    // The call writes the path and a closing NUL into the blanks. Trimming removes the blanks
    // behind the NUL, which is then the last character and is dropped here.
    if (!path.empty()) path.pop_back();
    return path;
}

}  // namespace proclib
