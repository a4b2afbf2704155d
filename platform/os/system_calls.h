// The system functions that this system carries out, one per function of the
// libraries they stand in for. Each takes its arguments in the library's
// order and sets the last error when it fails.
#pragma once

#include "platform/runtime/arguments.h"
#include "platform/runtime/value.h"

namespace os::calls {

// Files and paths: (file), (path), (path, security), (length, buffer),
// (path, buffer, length).
rt::Value delete_file(rt::Arguments& a);
rt::Value path_file_exists(rt::Arguments& a);
rt::Value create_directory(rt::Arguments& a);
rt::Value get_temp_path(rt::Arguments& a);
rt::Value get_long_path_name(rt::Arguments& a);

// Names and the process: (buffer, size), (format, buffer, size), (), (milliseconds).
rt::Value get_computer_name(rt::Arguments& a);
rt::Value get_user_name(rt::Arguments& a);
rt::Value get_computer_object_name(rt::Arguments& a);
rt::Value get_last_error(rt::Arguments& a);
rt::Value sleep(rt::Arguments& a);

// Special folders: (window, number, item list), (item list, buffer),
// (item list), (window, buffer, number, create).
rt::Value sh_get_special_folder_location(rt::Arguments& a);
rt::Value sh_get_path_from_id_list(rt::Arguments& a);
rt::Value co_task_mem_free(rt::Arguments& a);
rt::Value sh_get_special_folder_path(rt::Arguments& a);

}  // namespace os::calls
