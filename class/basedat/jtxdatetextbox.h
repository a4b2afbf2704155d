// jtxdatetextbox: the framework's text box for dates and date-times.
//
// Single keys move the value by days, months, years and, in date-time mode
// (lzeitvalue), by hours, minutes and seconds, within the optional limits
// dlowerdate and dupperdate; h or H gives today or now, Space and a double
// click open the drop-down calendar. Valid refuses years before 1900. With
// ndatepict 1 (date-only mode) the box is not bound: it reads the date part
// of the source named in cControlSource and writes its value back itself.
#pragma once

#include <memory>

#include "class/basedat/jtextbox.h"

namespace ui {
class Form;
}

namespace basedat {

class jtxdatetextbox : public jtextbox {
public:
    jtxdatetextbox();

    using ui::Object::set_value;
    // Date-only mode: the source's value into dtvalue, the box unbound and
    // showing its date part.
    void set_value();
    // Date-only mode: the value into the source.
    void save_value();
    void set_controlsource(const rt::Value& tcsource);
    // Runs on every assignment of ControlSource once the box is initialised;
    // before, the assignment is the designed source and is stored as it is.
    void controlsource_assign(const rt::Value& vNewVal);
    // Places the calendar under the box; without one, the calendar the box
    // holds while it is open.
    void positioncalendar(ui::Form* toCalendar = nullptr);
    rt::Value Valid();
    // Opens the calendar and takes its pick; false while read-only or disabled.
    bool DblClick();

protected:
    bool on_init() override;
    void on_got_focus() override;
    rt::Value on_valid() override;
    void on_key_press(int nKeyCode, int nShiftAltCtrl) override;
    void on_dbl_click() override;
    void on_refresh() override;

private:
    bool date_only() const;
    bool datetime_mode() const;
    bool locked() const;
    void show_tooltip();
    std::shared_ptr<ui::Form> oCalendar;
    bool designed_ = false;  // Init has run: ControlSource assignments go through the hook
};

}  // namespace basedat
