// What a grid offers the headers of its columns: a header click asks it to
// order its table by the header's column, a right click to show its shortcut
// menu. The framework's grids are such grids; a header on any other grid
// leaves both alone.
#pragma once

#include "platform/ui/grid.h"

namespace basedat {

class HeaderGrid {
public:
    virtual ~HeaderGrid() = default;
    virtual void sethindex(ui::Header& toheader) = 0;
    virtual void ShowMenu() = 0;
};

}  // namespace basedat
