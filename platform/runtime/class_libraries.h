// The run time's class libraries, by name.
//
// A library is made known once by name with a loader that registers its
// classes. Loading it by name runs the loader the first time only and adds the
// name to the list of loaded libraries, in the order of loading; a later load
// of the same name does nothing. Names are case-blind. Loading a name that was
// never made known raises the engine's missing-file error for the library.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using ClassLibraryLoader = std::function<void()>;

// Making a name known again replaces its loader; a library already loaded stays loaded.
void define_class_library(std::string_view name, ClassLibraryLoader loader);
// True when the library is loaded afterwards (false after the raised error was continued).
bool load_class_library(std::string_view name);
bool class_library_loaded(std::string_view name);
// As loaded, in the spelling of the load.
std::vector<std::string> loaded_class_libraries();

}  // namespace rt
