// Low-level file access by handle, whole-file operations, name parts and folders.
//
// Handles are small positive integers; a failed open gives -1, as the callers
// test. Modes: 0 read, 1 write, 2 read-write; 10, 11, 12 the same unbuffered.
// Writes always reach the file within the call that makes them, so a failing
// write is reported by that call; a buffered handle only reads ahead, and an
// unbuffered one reads the file afresh each time. Paths accept "\" beside "/",
// and a name whose exact spelling is missing is matched without regard to case
// (kunden.FPT finds kunden.fpt), as on the system the tool serves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/error.h"

namespace files {

using rt::Ok;
using rt::Result;

using Handle = int;
constexpr Handle kInvalid = -1;

enum class Origin { Start = 0, Current = 1, End = 2 };

// Handles. Each handle has its own position; handles belong to the process.
Handle fopen(std::string_view path, int mode = 0);  // existing regular files only
Handle fcreate(std::string_view path);              // creates or truncates; read-write, buffered
// The new position; -1, the position unchanged, for one before the start.
int64_t fseek(Handle h, int64_t offset, Origin origin = Origin::Start);
std::string fread(Handle h, size_t count);        // fewer bytes at the end of the file
size_t fwrite(Handle h, std::string_view bytes);  // bytes written, 0 when refused
int64_t flength(Handle h);                        // -1 for an unknown handle
bool fchsize(Handle h, int64_t size);             // grows with zero bytes; position unchanged
bool fflush(Handle h);                            // drops what the handle read ahead
bool fclose(Handle h);
int fclose_all();                    // closes every open handle; gives how many were closed
std::vector<Handle> open_handles();  // ascending

// Whole files. A rewrite goes to a temporary file beside the target, which is
// renamed into place only when complete, so a failure leaves the old file whole.
// Each gives the fault with its number and the system's reason.
Result<std::string> read_file(std::string_view path);
Result<Ok> write_file(std::string_view path, std::string_view bytes);  // fresh file
// A complete new file beside target, under a fresh hidden name, holding the
// bytes; gives its path, for install() (install.h) to put in place.
Result<std::string> write_beside(std::string_view target, std::string_view bytes);
Result<Ok> remove_file(std::string_view path);  // a file, not a folder
// File or folder; 7 when `to` exists (in any case of its name).
Result<Ok> rename_file(std::string_view from, std::string_view to);
Result<Ok> copy_file(std::string_view from, std::string_view to);     // byte copy; overwrites
Result<Ok> replace_file(std::string_view from, std::string_view to);  // moves `from` onto `to`

// The same as true or false, for the language's functions.
bool exists(std::string_view path);  // a regular file
std::optional<std::string> read_all(std::string_view path);
bool write_all(std::string_view path, std::string_view bytes);
bool append_line(std::string_view path, std::string_view line);  // line + CR LF; creates
bool remove(std::string_view path);
bool rename(std::string_view from, std::string_view to);
bool copy(std::string_view from, std::string_view to);
bool replace(std::string_view from, std::string_view to);

// The path as it exists on disk: the exact name, else a case-blind match of each
// component; components that match nothing stay as given. "/" separators.
std::string resolve(std::string_view path);

// Name parts ("\" and "/" both separate).
std::string normalise_separators(std::string_view path);  // every "\" as "/"
std::string folder_of(std::string_view path);  // with its trailing separator, "" when none
std::string file_name(std::string_view path);
std::string stem(std::string_view path);       // file name without its extension
std::string extension(std::string_view path);  // without the dot, "" when none
bool has_dot(std::string_view path);           // the file name holds a "."
// Replaces the extension or adds one; "ext" with or without its dot; "" drops it.
std::string force_extension(std::string_view path, std::string_view ext);
std::string default_extension(std::string_view path, std::string_view ext);  // adds when no dot

// Wildcards: "*" any run, "?" one character, compared without regard to case;
// a trailing ".*" also matches a name without an extension ("*.*" matches all).
bool matches_wildcard(std::string_view name, std::string_view pattern);
// File names in the pattern's folder that match its last part, sorted case-blind;
// no folders, no hidden (dot) files. "data/*.dbf", "kunden?.*".
std::vector<std::string> list_files(std::string_view pattern);
// Names of the folder's subfolders, sorted case-blind; no hidden (dot) folders and
// no links, so a walk through them visits each folder once.
std::vector<std::string> list_folders(std::string_view folder);

// Folders.
bool folder_exists(std::string_view path);
bool create_folder(std::string_view path);  // with missing parents; true when it exists after
bool remove_folder(std::string_view path);  // with everything in it
std::string current_folder();               // absolute, with its trailing separator; "" on failure
bool set_current_folder(std::string_view path);
// Bytes this process may still write on the disk that holds path; -1 when unknown.
int64_t free_space(std::string_view path);

}  // namespace files
