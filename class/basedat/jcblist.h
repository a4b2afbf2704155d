// jcblist: the framework's drop-down list, a jcombobox whose value can only be
// one of its entries (style 2), so no typed value is ever added to the list.
#pragma once

#include "class/basedat/jcombobox.h"

namespace basedat {

class jcblist : public jcombobox {
public:
    jcblist();
};

}  // namespace basedat
