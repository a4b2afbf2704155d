// Spinner: a number stepped by Increment with the arrows, which stop at
// SpinnerLowValue and SpinnerHighValue; a typed number is held to
// KeyboardLowValue and KeyboardHighValue. A ReadOnly spinner neither
// spins nor takes typing.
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
}  // namespace Prop

class Spinner : public Object {
public:
    Spinner();
    // Selects the whole text.
    void select_all();

protected:
    static const Descriptor& properties();
    bool focusable() const override { return true; }

private:
    QPointer<QDoubleSpinBox> spin_;
};

}  // namespace ui
