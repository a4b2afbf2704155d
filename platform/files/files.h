// Low-level file access by handle, and whole-file operations.
//
// Handles are small positive integers; a failed open gives -1, as the callers
// test. Modes: 0 read, 1 write, 2 read-write; 10, 11, 12 the same unbuffered
// (every write goes straight to the file). Paths accept "\" beside "/", and a
// name whose exact spelling is missing is matched without regard to case
// (kunden.FPT finds kunden.fpt), as on the system the tool serves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

using Handle = int;
constexpr Handle kInvalid = -1;

enum class Origin { Start = 0, Current = 1, End = 2 };

Handle fopen(std::string_view path, int mode = 0);
Handle fcreate(std::string_view path);  // creates or truncates; read-write
int64_t fseek(Handle h, int64_t offset, Origin origin = Origin::Start);  // new position, -1 on failure
std::string fread(Handle h, size_t count);  // fewer bytes at the end of the file
size_t fwrite(Handle h, std::string_view bytes);  // bytes written, 0 when refused
int64_t flength(Handle h);
bool fchsize(Handle h, int64_t size);
bool fflush(Handle h);
bool fclose(Handle h);
int fclose_all();  // closes every open handle; gives how many were closed

// Whole files.
bool exists(std::string_view path);
std::optional<std::string> read_all(std::string_view path);
bool write_all(std::string_view path, std::string_view bytes);      // fresh file
bool append_line(std::string_view path, std::string_view line);     // line + CR LF
bool remove(std::string_view path);
bool rename(std::string_view from, std::string_view to);
bool copy(std::string_view from, std::string_view to);  // overwrites

// The path as it exists on disk: the exact name, else a case-blind match of each
// component; the normalised path ("/" separators) when nothing matches.
std::string resolve(std::string_view path);

// Name parts ("\" and "/" both separate).
std::string folder_of(std::string_view path);  // with its trailing separator, "" when none
std::string file_name(std::string_view path);
std::string stem(std::string_view path);
std::string extension(std::string_view path);  // without the dot, "" when none
std::string force_extension(std::string_view path, std::string_view ext);

}  // namespace files
