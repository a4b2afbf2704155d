// gheader: the header class of the framework's grid columns. It keeps its own
// back colour from its creation (nbackcolororg, which the grid restores after
// highlighting); a click asks the grid to order by its column instead of the
// view's own handling of the click, a right click shows the grid's menu.
#pragma once

#include <string_view>

#include "platform/ui/grid.h"

namespace baseclasslib {

class gheader : public ui::Header {
public:
    static constexpr std::string_view kClassName = "gheader";

    gheader();
    // Makes the class known to the columns that name it.
    static void define();

protected:
    bool on_init() override;
    void on_click() override;
    void on_right_click() override;
};

}  // namespace baseclasslib
