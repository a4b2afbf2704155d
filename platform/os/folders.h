// Where things lie: the user's and the machine's special folders, the folder
// of the running program, and the canonical form of a path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// The special folders by their numbers, as XDG folders.
inline constexpr int kFolderPersonal = 5;  // documents
inline constexpr int kFolderDesktop = 16;
inline constexpr int kFolderAppData = 26;        // the user's settings
inline constexpr int kFolderLocalAppData = 28;   // the user's data on this machine
inline constexpr int kFolderCommonAppData = 35;  // the settings of all users

// The folder's path without a trailing "/"; nullopt for a number without a
// folder or when the user's home is unknown. Nothing is created.
std::optional<std::string> special_folder(int number);

// The folder of the running program's file, with "/" at its end; while a
// folder is set by set_start_folder, that one.
std::optional<std::string> start_folder();

// Stands another folder in for the program's (nullopt: the program's again),
// for a program that runs the tool's code from elsewhere, as a test does.
void set_start_folder(std::optional<std::string> folder);

// The absolute path with links and "." and ".." resolved; nullopt when the
// path does not exist. It serves as both the long and the short form.
std::optional<std::string> canonical_path(std::string_view path);

}  // namespace os
