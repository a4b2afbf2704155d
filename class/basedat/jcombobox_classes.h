// The framework's combo and list boxes: jcombobox, jcbingrid and jlistbox.
#pragma once

#include "class/basedat/jcbingrid.h"
#include "class/basedat/jcombobox.h"
#include "class/basedat/jlistbox.h"
