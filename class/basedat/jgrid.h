// jgrid: the framework's grid base class.
//
// On top of the toolkit's grid and the common control protocol it sorts the
// record source by a click on a column header (through the column's
// cordertag: ascending, descending, no order), shows the order and the
// type-ahead column (osearchcol) in the header pictures and colours, makes the
// headers of sortable columns bold, offers a shortcut menu that changes the
// grid's font size through the form's resizer (lfontresize), marks the current
// row in the columns that draw their control in every row (lworkaroundsparse),
// and holds the default action of its cells (cdefaultproc).
#pragma once

#include <string>

#include "class/basedat/control_protocol.h"
#include "class/basedat/header_grid.h"
#include "platform/table/table.h"
#include "platform/ui/grid.h"

namespace basedat {

class jgrid : public control<ui::Grid>, public HeaderGrid {
public:
    jgrid();

    void about() {}
    void setenabled(bool tlenabled) { SetEnabled(tlenabled); }
    // The font-size bars, while lfontresize is true.
    void ShortcutMenu(ui::Popup& popup) override;
    void ShowMenu() override { control<ui::Grid>::ShowMenu(); }
    void showmenu() { ShowMenu(); }
    // The header pictures and colours, while lheaderindex is true.
    void sethcolor();
    // The header click: sorts by the header's column's cordertag.
    void sethindex(ui::Object* toheader);
    void sethindex(ui::Header& toheader) override { sethindex(&toheader); }
    // Hook, called by the grid-cell text boxes when they get the focus.
    virtual void columngotfocus() {}
    // The current-row marking's handlers of a column member's focus events.
    void commoncolumncontrolgotfocus(ui::Object& member);
    void commoncolumncontrollostfocus(ui::Object& member);
    void custinit();
    // 0 drops the user's font-size difference, any other number adds to it;
    // then the form's resizer resizes the grid.
    void setgridfont(int tnfontsize);

    // The table the grid shows; nullptr when none is open under its alias.
    table::Table* record_source() const;
    // Its current record number; 0 without a table.
    double current_record() const;

protected:
    bool on_init() override;
    void on_destroy() override;
    void on_refresh() override;
    void on_before_row_col_change(int nColIndex) override;
    rt::Value on_valid() override;
    bool on_when() override;

private:
    void bold_headers();
    void rest_header_colours();
    void mark_current_rows();
};

// Runs the default action of the grid a cell lies in: its cdefaultproc as a
// command. False, and nothing runs, when the grid has no such property or it
// is empty; a failed command raises its error through the error routing.
bool rundefaultproc(ui::Object* grid);

}  // namespace basedat
