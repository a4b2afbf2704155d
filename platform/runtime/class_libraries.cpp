// The list of known and loaded class libraries.
#include "platform/runtime/class_libraries.h"

#include <map>

#include "platform/runtime/case_blind.h"
#include "platform/runtime/error.h"

namespace rt {
namespace {

struct Libraries {
    std::map<std::string, ClassLibraryLoader> known;  // by folded name
    std::vector<std::string> loaded;                  // as loaded
};

Libraries& libraries() {
    static Libraries list;
    return list;
}

}  // namespace

void define_class_library(std::string_view name, ClassLibraryLoader loader) {
    libraries().known[fold_case(name)] = std::move(loader);
}

bool load_class_library(std::string_view name) {
    if (class_library_loaded(name)) return true;
    Libraries& list = libraries();
    const auto it = list.known.find(fold_case(name));
    if (it == list.known.end()) {
        raise(Fault(kErrFileNotFound, {}, std::string(name) + ".vcx"));
        return false;
    }
    // Listed first, so a loader that loads its own name again does not recurse.
    list.loaded.emplace_back(name);
    const ClassLibraryLoader loader = it->second;
    loader();
    return true;
}

bool class_library_loaded(std::string_view name) {
    for (const std::string& loaded : libraries().loaded)
        if (same_name(loaded, name)) return true;
    return false;
}

std::vector<std::string> loaded_class_libraries() {
    return libraries().loaded;
}

}  // namespace rt
