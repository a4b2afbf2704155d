// SGridHdr: the column header of the host's table browser. Its caption is the
// field its column shows. A right click opens the column's menu (index, add
// to the index, search, go to record), whose actions the browser's
// G_POPHEADER carries out; a double click orders the browsed table by the
// column, building a temporary index into a file the grid names when no tag
// or open index has the field as its key.
#pragma once

#include <string_view>

#include "platform/runtime/value.h"
#include "platform/ui/grid.h"

namespace baseclasslib {

class SGridHdr : public ui::Header {
public:
    static constexpr std::string_view kClassName = "SGridHdr";

    SGridHdr();
    // Makes the class known to the columns that name it.
    static void define();

    // mode "SGL" (also for a mode that is not text) orders by the column
    // alone, "ADD_TO_INDEX" adds the column to the present order.
    void DblClick(const rt::Value& mode = {});

protected:
    void on_right_click() override;
    void on_dbl_click() override { DblClick(); }
};

}  // namespace baseclasslib
