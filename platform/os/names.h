// The names of this computer and of the user the process runs for.
#pragma once

#include <optional>
#include <string>

namespace os {

std::optional<std::string> host_name();    // the kernel's host name
std::optional<std::string> login_name();   // the effective user's login name
std::optional<std::string> home_folder();  // $HOME, else the user's home from the user database

}  // namespace os
