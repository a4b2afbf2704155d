// jformtoplevel: a framework form that opens as a window of its own on the
// desktop, outside the main window: a top-level form, in which forms with
// ShowWindow 1 are placed.
#pragma once

#include "class/basedat/jform.h"

namespace basedat {

class jformtoplevel : public jform {
public:
    jformtoplevel();
};

}  // namespace basedat
