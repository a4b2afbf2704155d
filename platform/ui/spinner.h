// Spinner: a number stepped by Increment with the arrows, which stop at
// SpinnerLowValue and SpinnerHighValue; a typed number is held to
// KeyboardLowValue and KeyboardHighValue. With SelectOnEntry the text is
// selected when the spinner takes the focus.
#pragma once

#include "platform/ui/object.h"

class QDoubleSpinBox;

namespace ui {

namespace Prop {
inline constexpr PropName SpinnerLowValue{"SpinnerLowValue"};
inline constexpr PropName SpinnerHighValue{"SpinnerHighValue"};
inline constexpr PropName KeyboardLowValue{"KeyboardLowValue"};
inline constexpr PropName KeyboardHighValue{"KeyboardHighValue"};
inline constexpr PropName Increment{"Increment"};
inline constexpr PropName SelectOnEntry{"SelectOnEntry"};
}  // namespace Prop

class Spinner : public Object {
public:
    Spinner();

protected:
    static const Descriptor& properties();
    bool focusable() const override { return true; }
    bool qt_event(QEvent* event) override;

private:
    QPointer<QDoubleSpinBox> spin_;
};

}  // namespace ui
