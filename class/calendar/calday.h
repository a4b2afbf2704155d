// calday: one cell of the month grid. txtDay shows the cell's text, txtOverlay
// its overlay mark, and CALBUTTON1, an invisible button over the cell, takes
// the presses: a press on a day number selects that day in the month display.
//
// The grid reads the cell's BackStyle whenever it paints it, with the month
// table on the cell's row; backstyle_access then gives txtDay and txtOverlay
// that row's colours, the selected day the highlight colour. The grid paints a
// cell in its control's colours, and a day cell's are those of its txtDay.
#pragma once

#include <string>

#include "class/calendar/plain_classes.h"
#include "platform/runtime/value.h"
#include "platform/ui/container.h"

namespace calendar {

class calmonth;

class calday : public ui::Container {
public:
    calday();

    virtual rt::Value backstyle_access();

    caltextbox* txtDay() const { return txt_day_; }
    caltextbox* txtOverlay() const { return txt_overlay_; }
    calbutton* CALBUTTON1() const { return button_; }

    // The day number the cell shows in the current row of the month table; 0
    // for an initial, a blank or no table.
    int day_number() const;
    // The month display the cell lies in, or nullptr.
    calmonth* month_display() const;

protected:
    void on_mouse_down(int button, int shift, double x, double y) override;

private:
    // A field of the cell's column ("daycolor" gives daycolorN) in the current
    // row; nullopt when txtDay shows no field.
    std::optional<rt::Value> cell_field(std::string_view prefix) const;

    caltextbox* txt_day_;
    caltextbox* txt_overlay_;
    calbutton* button_;
};

}  // namespace calendar
