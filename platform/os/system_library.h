// This system's libraries of system functions, as the bindings find them.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/bindings.h"

namespace os {

struct NamedFunction {
    std::string name;  // as the library names it (with its A when that was added)
    SystemFunction call;
};

// The function of that name in the library (case-blind, with or without
// ".dll"); the name with an A appended when the plain name is not there.
rt::Result<NamedFunction> find_system_function(std::string_view library, std::string_view function);

}  // namespace os
