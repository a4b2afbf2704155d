// gCOLUMN: the column class of the framework's grids. Its header is a
// gheader; cordertag names the index tag that a click on that header orders
// the grid's table by.
#pragma once

#include <string_view>

#include "platform/ui/grid.h"

namespace baseclasslib {

class gCOLUMN : public ui::Column {
public:
    static constexpr std::string_view kClassName = "gCOLUMN";

    gCOLUMN();
};

// Makes gCOLUMN and gheader known to the grids and columns that name them.
void define_grid_classes();

}  // namespace baseclasslib
