// jgridsrch: the search grid, a read-only grid for pick lists with header
// sorting and type-ahead search switched on; a double click on it runs its
// default action cdefaultproc, set by the application.
#pragma once

#include "class/basedat/jgrid.h"

namespace basedat {

class jgridsrch : public jgrid {
public:
    jgridsrch();

    // A header click must call the grid's sethindex and keep the toolkit's
    // own click from running, as the framework's header class does.
    void about() {}

protected:
    void on_dbl_click() override;
};

}  // namespace basedat
