// Drive letters. The drive-map setting gives a letter the folder it stands
// for ("C:" is "/" unless set otherwise); a letter connected to a network
// share also names the share. Connecting never mounts anything: a share can
// be given a letter only while the mount table lists it as mounted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

struct Drive {
    std::string folder;
    std::string share;  // the share in UNC form; empty for a local drive
};

// 'X' for "x:"; nullopt for anything but a letter and a colon.
std::optional<char> drive_letter(std::string_view drive);

std::optional<Drive> mapped_drive(char letter);
void map_drive(char letter, Drive drive);
bool unmap_drive(char letter);  // false when the letter was not mapped
// The setting as it starts: "C:" is "/" and no other letter is mapped.
void reset_drive_map();

// The folder where a network file system is mounted from the share
// ("\\server\share" or "//server/share"; an NFS export as "\\server\path").
std::optional<std::string> mounted_share(std::string_view share);
// The mount table read; tests give a file of their own. Empty: the system's.
void use_mount_table(std::string path);

// Whether this process holds a file open in the folder or below it.
bool files_open_under(const std::string& folder);

}  // namespace os
