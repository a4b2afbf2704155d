// The catalog of system functions by library. A function this system has no
// counterpart for, or whose service is still to come, answers as the
// library's function answers a failing call, with the last error 120 (not
// supported on this system).
#include "platform/os/system_library.h"

#include <map>

#include "platform/os/last_error.h"
#include "platform/os/system_arguments.h"
#include "platform/os/system_calls.h"
#include "platform/runtime/case_blind.h"

namespace os {

namespace {

// Finds the callable for a library and function name in a two-level table that is built at the
// first lookup and only read after that. An entry is either a real implementation from os::calls
// or a closure from failing that carries its own failure result. find_system_function reduces the
// library name with library_key, then tries the function name as given and with an "A" added. An
// unknown library and an unknown function give different faults, whereas a function that is listed
// but not supported is found and fails only when it is called.
constexpr int32_t kNotImplemented = int32_t(0x80004001);  // the COM result E_NOTIMPL
// ShellExecute reports success with a value above 32, so a caller that tests for that reads 31 as
// a failure.
constexpr int32_t kNoAssociation = 31;                    // the shell's "no program for this file"

// A failing call: the failing result and the last error 120.
SystemFunction failing(int32_t result) {
    // The result is captured by value because the closure outlives this call. The last error is
    // set at each call of the closure, not when the table is built.
    return [result](rt::Arguments&) { return failed_call(kErrorCallNotImplemented, result); };
}

using Library = std::map<std::string, SystemFunction, std::less<>>;

const std::map<std::string, Library, std::less<>>& libraries() {
    // Library keys must be written the way library_key forms them, in lower case and without
    // ".dll", or no lookup reaches them. Function keys match exactly, case included. Of two equal
    // keys in one list the map keeps a single entry, so a repeated name does not replace the
    // earlier one.
    static const std::map<std::string, Library, std::less<>> all = {
        {"kernel32",
         {{"DeleteFileA", calls::delete_file},
          {"CreateDirectoryA", calls::create_directory},
          {"GetTempPathA", calls::get_temp_path},
          {"GetLongPathNameA", calls::get_long_path_name},
          {"GetShortPathNameA", calls::get_long_path_name},
          {"GetComputerNameA", calls::get_computer_name},
          {"GetLastError", calls::get_last_error},
          {"Sleep", calls::sleep},
          {"GetComputerNameExA", calls::get_computer_name_ex},
          {"GetDateFormatA", failing(0)},
          {"GetLocaleInfoA", failing(0)},
          {"SetFileAttributesA", calls::set_file_attributes},
          {"GetFileAttributesA", calls::get_file_attributes},
          {"GetDiskFreeSpaceExA", calls::get_disk_free_space_ex},
          {"GlobalMemoryStatus", calls::global_memory_status},
          {"GetSystemInfo", calls::get_system_info},
          {"GetCurrentProcess", calls::get_current_process},
          {"SetProcessWorkingSetSize", calls::set_process_working_set_size}}},
        {"advapi32", {{"GetUserNameA", calls::get_user_name}}},
        {"secur32", {{"GetComputerObjectNameA", calls::get_computer_object_name}}},
        {"shlwapi",
         {{"PathFileExistsA", calls::path_file_exists}, {"StrFormatByteSizeA", failing(0)}}},
        {"shell32",
         {{"SHGetSpecialFolderLocation", calls::sh_get_special_folder_location},
          {"SHGetPathFromIDListA", calls::sh_get_path_from_id_list},
          {"SHGetSpecialFolderPathA", calls::sh_get_special_folder_path},
          {"ShellExecuteA", failing(kNoAssociation)}}},
        {"ole32",
         {{"CoTaskMemFree", calls::co_task_mem_free},
          {"CoCreateGuid", calls::co_create_guid},
          {"StringFromGUID2", calls::string_from_guid2}}},
        {"rpcrt4", {{"UuidCreate", calls::uuid_create}}},
        {"wininet", {{"InternetCheckConnectionA", calls::internet_check_connection}}},
        {"mpr",
         {{"WNetAddConnectionA", calls::wnet_add_connection},
          {"WNetCancelConnectionA", calls::wnet_cancel_connection},
          {"WNetGetConnectionA", calls::wnet_get_connection}}},
        {"winmm", {{"PlaySoundA", calls::play_sound}}},
        {"uxtheme", {{"IsThemeActive", failing(0)}, {"SetWindowTheme", failing(kNotImplemented)}}},
        {"gdi32",
         {{"GetTextExtentPoint32A", failing(0)},
          {"SelectObject", failing(0)},
          {"GetDeviceCaps", calls::get_device_caps}}},
        // The outside library that prints a window's image.
        {"dibapi32", {{"printwindow", calls::print_window}}},
        // Windows of this system are the toolkit's, reached through the UI layer.
        {"user32",
         {{"CallWindowProcA", failing(0)},
          {"DestroyWindow", failing(0)},
          {"ShowWindow", failing(0)},
          {"GetWindow", failing(0)},
          {"GetWindowLongA", failing(0)},
          {"SetWindowLongA", failing(0)},
          {"ChildWindowFromPoint", failing(0)},
          {"CreateWindowExA", failing(0)},
          {"GetClientRect", failing(0)},
          {"GetDC", calls::get_dc},
          {"OpenClipboard", calls::open_clipboard},
          {"EmptyClipboard", calls::empty_clipboard},
          {"CloseClipboard", calls::close_clipboard},
          {"GetParent", failing(0)},
          {"GetSysColor", failing(0)},
          {"IsWindow", failing(0)},
          {"LockWindowUpdate", failing(0)},
          {"RealGetWindowClassA", failing(0)},
          {"ReleaseDC", calls::release_dc},
          {"SendMessageA", failing(0)},
          {"SetWindowPos", failing(0)}}},
    };
    return all;
}

std::string library_key(std::string_view library) {
    // Folding comes before the suffix test, so the case of the extension does not matter:
    // "KERNEL32.DLL" and "kernel32" both become "kernel32". A folder in front of the name stays in
    // the key, and such a name finds no library.
    std::string key = rt::fold_case(library);
    if (key.ends_with(".dll")) key.resize(key.size() - 4);
    return key;
}

}  // namespace

// The result carries the name under which the table holds the function, which can differ from the
// one asked for: "GetUserName" in "advapi32" comes back as "GetUserNameA". The faults quote the
// names as the caller wrote them, not the reduced key.
rt::Result<NamedFunction> find_system_function(std::string_view library,
                                               std::string_view function) {
    auto lib = libraries().find(library_key(library));
    if (lib == libraries().end())
        return rt::Fault(kErrLibraryNotFound,
                         "Cannot load 32-bit DLL " + std::string(library) + ".",
                         std::string(library));
    // The exact name goes first, so "Sleep" matches at once, while "DeleteFile" misses and is then
    // found as "DeleteFileA". A name that already ends in "A" matches in the first round.
    // "DeleteFileW" fails both ways, since the second try is "DeleteFileWA".
    for (const std::string& name : {std::string(function), std::string(function) + "A"})
        if (auto it = lib->second.find(name); it != lib->second.end())
            return NamedFunction{name, it->second};
    return rt::Fault(kErrEntryPointNotFound,
                     "Cannot find entry point " + std::string(function) + " in the DLL.",
                     std::string(function));
}

}  // namespace os
