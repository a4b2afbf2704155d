// Drive letters connected to network shares: connect, disconnect, and the
// server form (UNC) of a path on a connected drive.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Connects the drive (its first character) to the share and says whether
// that worked. The password goes to the system call and nowhere else.
void jMapDriveApi(const rt::Value& tcresource, const rt::Value& tcdrive,
                  const rt::Value& tcpassword = {});
// Disconnects the drive (its first character), without force; the resource
// and the password are not used.
void jUnMapDriveApi(const rt::Value& tcresource, const rt::Value& tcdrive,
                    const rt::Value& tcpassword = {});
// The path with its drive replaced by the share it is connected to; any
// other path, and any value that is not a text, as it is.
rt::Value jGetUNCPath(const rt::Value& tcpath, const rt::Value& tnbuffersize = {});

}  // namespace proclib
