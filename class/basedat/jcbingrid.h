// jcbingrid: the framework's drop-down list for grid cells and status
// displays: a list of texts whose value is the hidden second column, or,
// filled item by item with a picture per item and bound by position, the
// position of the item it shows (0 shows none).
//
// It is read-only until the framework enables it (lreadonly), has no shortcut
// menu while cshortcutmenuname is empty (the default), no empty marking and no
// colours of its own; Valid only adds a missing typed value and lets the focus
// leave. A double click in a grid runs the grid's cdefaultproc.
#pragma once

#include "class/basedat/jcombobox.h"

namespace basedat {

class jcbingrid : public jcombobox_base {
public:
    jcbingrid();

    rt::Value Valid();

protected:
    bool on_init() override;
    rt::Value on_valid() override;
    // In a grid with a default command, a double click runs that command
    // instead of the list's own handling.
    void on_dbl_click() override;
};

}  // namespace basedat
