// jgridmove: the ordered grid. Each row carries a running number in the
// numeric order field corderfield of the record source (indexed by the tag
// corderindex); the user moves a row by dragging it by the button of its
// first column onto another row, or by typing a new number into the number
// column, and the rows are numbered 1, 2, 3 ... again without gaps.
//
// Columns: 1 the drag button Jcommandbutton1, 2 the number box Jtxingrid1
// (the lowest number it accepts is 1), 3 the plain text box Text1. The
// application binds the record source and the columns' sources; creation
// renumbers, so the record source must be open then.
#pragma once

#include "class/basedat/jcommandbutton.h"
#include "class/basedat/jgrid.h"
#include "class/basedat/jtxingrid.h"
#include "platform/ui/text_box.h"

namespace basedat {

class jgridmove : public jgrid {
public:
    jgridmove();

    // Moves the record tnrecno, numbered tnoldnr, to the place of the number
    // tnnewnr among the records that meet the condition tcexpr, and numbers
    // them 1 ... n in their order. Every argument may be empty: the condition
    // then holds for every record and the numbers are 0 (renumbering only).
    void resort(const rt::Value& tcexpr = {}, const rt::Value& tnnewnr = {},
                const rt::Value& tnrecno = {}, const rt::Value& tnoldnr = {});
    // Settings to give: corderfield and corderindex.
    void about() {}
    // The running number of the record source's current record; 0 when
    // there is none.
    double current_number() const;

    // Pressing the mouse button on it drags the grid with its row's number.
    class DragButton : public jcommandbutton {
    public:
        DragButton();

    protected:
        void on_mouse_down(int nButton, int nShift, double nXCoord, double nYCoord) override;
        void on_drag(int nAction) override;
    };

    // The row's number; an edited number moves the row.
    class NumberBox : public jtxingrid {
    public:
        NumberBox();

    protected:
        rt::Value on_range_low() override { return rt::Value(1); }
        rt::Value on_valid() override;
    };

    DragButton* Jcommandbutton1 = nullptr;
    NumberBox* Jtxingrid1 = nullptr;
    ui::TextBox* Text1 = nullptr;

protected:
    bool on_init() override;
    void on_drag_drop(ui::Object& oSource, double nXCoord, double nYCoord) override;

private:
    // The drop of the dragged row onto a row that the hit test found.
    void drop_on_row(const ui::GridHit& hit, double dragged);
};

}  // namespace basedat
