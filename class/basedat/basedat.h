// The framework's class library: the form base class with its resizer and
// error routing, and the registry of the host application's objects.
#pragma once

#include "class/basedat/error_codes.h"
#include "class/basedat/host_objects.h"
#include "class/basedat/jform.h"
#include "class/basedat/placement.h"
#include "class/basedat/resizer.h"
