// gCOLUMN: the column class of the framework's grids. Its header is a
// gheader; cordertag names the index tag that a click on that header orders
// the grid's table by.
#pragma once

#include "platform/ui/grid.h"

namespace baseclasslib {

class gCOLUMN : public ui::Column {
public:
    gCOLUMN();
};

}  // namespace baseclasslib
