// calmonthmover: the caption above the month grid and the four move buttons.
// The caption shows the engine's date as movertype says (1 the date as eight
// digits, 2 the German month name and the year, 3 the year); the buttons move
// the month display's engine back and forth by one unit of movertype
// (Calxpbutton1, Calxpbutton2) or by a year (Calxpbutton3, Calxpbutton4).
#pragma once

#include <array>
#include <string>

#include "class/calendar/calxpbutton.h"
#include "class/calendar/plain_classes.h"
#include "platform/runtime/value.h"
#include "platform/ui/container.h"

namespace calendar {

class calengine;

class calmonthmover : public ui::Container {
public:
    calmonthmover();

    virtual void calengine_assign(const rt::Value& toEngine);
    void setcaption();
    virtual void showmovers_assign(const rt::Value& tlShow);
    // "?" for a month number outside 1 to 12; the empty text for an empty date.
    static std::string getmonth(rt::Date tdDate);

    caltextbox* txtDateCaption() const { return caption_; }
    calxpbutton* Calxpbutton(int n) const { return buttons_[size_t(n - 1)]; }
    // Moves the month display's engine by months (or days when in_days) and
    // writes the caption again.
    void move_by(int count, bool in_days);

protected:
    bool on_init() override;
    void on_destroy() override;

private:
    calengine* engine() const;
    caltextbox* caption_;
    std::array<calxpbutton*, 4> buttons_{};
};

}  // namespace calendar
