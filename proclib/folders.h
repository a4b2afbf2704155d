// Where things are: the temporary folder, the special folders of the user
// and of the machine, the start folder, the long and short forms of a path,
// and the drive and folder parts of a path. Each call asks the system anew.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace proclib {

// The temporary folder, "/" at its end; in its long form unless
// tlonlyshortpath is .T. Warns with a box when no folder can be had.
std::string jGetTmpDir(const rt::Value& tlonlyshortpath = {});

// The folder named APPDATA, COMMONAPPDATA, DESKTOP, LOCALAPPDATA or
// PERSONAL (any case; a text beginning with a name selects it), or by its
// number; no "/" at its end. Another argument raises error 11 and gives "".
std::string SpecialFolders(const rt::Value& folder);
// The folder of the number; "" when the system has none.
std::string GetSpecialFolderPath(const rt::Value& csidl);

// The folder of the application's program file, "/" at its end.
std::string jStartDir();

// The long and the short form of an existing path; "" when there is none.
std::string jGetLongPath(const rt::Value& path);
std::string jGetShortPath(const rt::Value& path);

// The text up to and including the first ":", "\" appended when
// withbackslash is a number other than 0; "" without a ":".
std::string DriveName(const rt::Value& path, const rt::Value& withbackslash = {});
// The text up to and including the last separator; "" without one.
std::string uffnpath(const rt::Value& filename);

}  // namespace proclib
