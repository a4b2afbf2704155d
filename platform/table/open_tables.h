// The tables this process has open, by file identity, so that a second open
// of the same file in any data session is refused with "File is in use".
#pragma once

#include <sys/types.h>

namespace table::open_tables {

// False when the file is already registered.
bool add(dev_t device, ino_t inode);
void remove(dev_t device, ino_t inode);
bool contains(dev_t device, ino_t inode);

}  // namespace table::open_tables
