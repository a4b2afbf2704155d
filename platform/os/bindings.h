// The process's bindings of system functions: a name, compared without
// regard to case, made to call a function of a system library until it is
// released. Binding a name again replaces its entry.
//
// A system function takes the call's arguments (integers of 32 bits and
// texts; a buffer is a text argument that the function sets, for the caller
// to read back) and gives an integer, or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/arguments.h"
#include "platform/runtime/error.h"
#include "platform/runtime/procedures.h"

namespace os {

using SystemFunction = rt::Procedure;

inline constexpr int kErrLibraryNotFound = 1753;
inline constexpr int kErrEntryPointNotFound = 1754;

struct Binding {
    std::string name;      // as bound
    std::string library;   // as named when bound
    std::string function;  // the function's name in its library
};

// Binds name to the function of this system's library; a function offered in
// an ANSI and a wide form is found by its plain name too (GetTempPath gives
// GetTempPathA). A library or function that this system lacks gives 1753 or
// 1754 and binds nothing.
rt::Result<rt::Ok> bind(std::string_view name, std::string_view library, std::string_view function);
// Binds name to a function brought by the caller.
void bind(std::string_view name, std::string_view library, std::string_view function,
          SystemFunction call);
bool release(std::string_view name);  // false when nothing was bound by that name
bool is_bound(std::string_view name);
std::vector<Binding> bindings();  // in the order of their names

// Calls the function bound to name; nullopt when nothing is bound by that name.
std::optional<rt::Value> call(std::string_view name, rt::Arguments& args);

}  // namespace os
