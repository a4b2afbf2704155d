// The operating system's services as the system uses them.
#pragma once

#include "platform/os/bindings.h"
#include "platform/os/drives.h"
#include "platform/os/folders.h"
#include "platform/os/last_error.h"
#include "platform/os/names.h"
#include "platform/os/printers.h"
#include "platform/os/sound.h"
#include "platform/os/system_info.h"
#include "platform/os/temp_folder.h"
#include "platform/os/windows.h"
