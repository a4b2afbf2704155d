// The system functions that this system carries out, one per function of the
// libraries they stand in for. Each takes its arguments in the library's
// order and sets the last error when it fails.
#pragma once

#include "platform/runtime/arguments.h"
#include "platform/runtime/value.h"

namespace os::calls {

// Files and paths: (file), (path), (path, security), (length, buffer),
// (path, buffer, length), (file), (file, attributes).
rt::Value delete_file(rt::Arguments& a);
rt::Value path_file_exists(rt::Arguments& a);
rt::Value create_directory(rt::Arguments& a);
rt::Value get_temp_path(rt::Arguments& a);
rt::Value get_long_path_name(rt::Arguments& a);
rt::Value get_file_attributes(rt::Arguments& a);
rt::Value set_file_attributes(rt::Arguments& a);

// Names and the process: (buffer, size), (format, buffer, size), (), (milliseconds).
rt::Value get_computer_name(rt::Arguments& a);
rt::Value get_user_name(rt::Arguments& a);
rt::Value get_computer_name_ex(rt::Arguments& a);
rt::Value get_computer_object_name(rt::Arguments& a);
rt::Value get_last_error(rt::Arguments& a);
rt::Value sleep(rt::Arguments& a);

// Special folders: (window, number, item list), (item list, buffer),
// (item list), (window, buffer, number, create).
rt::Value sh_get_special_folder_location(rt::Arguments& a);
rt::Value sh_get_path_from_id_list(rt::Arguments& a);
rt::Value co_task_mem_free(rt::Arguments& a);
rt::Value sh_get_special_folder_path(rt::Arguments& a);

// Memory, processor, disks and the own process: (status), (info),
// (drive, free to caller, total, total free), (), (process, minimum, maximum).
rt::Value global_memory_status(rt::Arguments& a);
rt::Value get_system_info(rt::Arguments& a);
rt::Value get_disk_free_space_ex(rt::Arguments& a);
rt::Value get_current_process(rt::Arguments& a);
rt::Value set_process_working_set_size(rt::Arguments& a);

// Identifiers: (block), (block), (block, buffer, size in characters).
rt::Value co_create_guid(rt::Arguments& a);
rt::Value uuid_create(rt::Arguments& a);
rt::Value string_from_guid2(rt::Arguments& a);

// The network: (url, flags, reserved), (resource, password, drive),
// (drive, force), (drive, buffer, size).
rt::Value internet_check_connection(rt::Arguments& a);
rt::Value wnet_add_connection(rt::Arguments& a);
rt::Value wnet_cancel_connection(rt::Arguments& a);
rt::Value wnet_get_connection(rt::Arguments& a);

// Sounds: (sound, module, flags).
rt::Value play_sound(rt::Arguments& a);

// Windows: (window), (window, device context), (device context, index),
// (window), (), (), and the outside printing library's
// (window, 1, 1, 0, 0, job name).
rt::Value get_dc(rt::Arguments& a);
rt::Value release_dc(rt::Arguments& a);
rt::Value get_device_caps(rt::Arguments& a);
rt::Value open_clipboard(rt::Arguments& a);
rt::Value empty_clipboard(rt::Arguments& a);
rt::Value close_clipboard(rt::Arguments& a);
rt::Value print_window(rt::Arguments& a);

}  // namespace os::calls
