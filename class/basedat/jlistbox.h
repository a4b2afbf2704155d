// jlistbox: the framework's list box. It refuses the focus while ReadOnly is
// true, marks the form on every change the user makes (lmarkchange, through
// cmarkchngvar, without comparing), requeries its row source at Init with
// errors ignored, and has the row helpers of the combo boxes. A subclass may
// extend Requery and AddListItem: Init and addlistrow call them.
#pragma once

#include <vector>

#include "class/basedat/control_protocol.h"
#include "class/basedat/jcombobox_rows.h"
#include "platform/ui/list_control.h"

namespace basedat {

class jlistbox : public control<ui::ListBox>, public ListOperations {
public:
    jlistbox();

    // Up to eight items as one new row.
    void addlistrow(const std::vector<rt::Value>& items);
    void removeallitems();
    rt::Value getcolumnvalue(int tnColumn) const;
    // Hook: the box's reaction to every change of its value.
    virtual void AnyChange() {}

    void Requery() override;
    void AddListItem(const std::string& text, int row, int column) override;

protected:
    bool on_init() override;
    bool on_when() override;
    void on_interactive_change() override;
    void on_programmatic_change() override;
};

}  // namespace basedat
