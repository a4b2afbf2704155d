// The temporary folder: $TMPDIR when set, else a private folder of the user's
// own (mode 0700) under /tmp. Files of fixed names are made there without
// following a link that stands at the name.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/error.h"

namespace os {

// The folder with "/" at its end; every call gives the same folder while
// $TMPDIR stays as it is. A private folder is made when missing.
rt::Result<std::string> temp_folder();

// The user's own folder under /tmp that serves when $TMPDIR is not set, made
// when missing; "/" at its end.
rt::Result<std::string> private_temp_folder();

// Makes path a folder that only this user can enter (mode 0700), or checks
// that it is one: a link, another user's folder or something that is no
// folder at that name is refused (1705), nothing is followed or changed.
rt::Result<rt::Ok> make_private_folder(const std::string& path);

// Creates the file name in the temporary folder when it is missing, keeps a
// regular file of that name, and refuses a link there (1705) without
// following it. Gives the file's path.
rt::Result<std::string> create_temp_file(std::string_view name);

}  // namespace os
