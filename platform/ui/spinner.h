// Spinner: a number between SpinnerLowValue and SpinnerHighValue, stepped by
// Increment with the arrows.
#pragma once

#include "platform/ui/object.h"

class QDoubleSpinBox;

namespace ui {

namespace Prop {
inline constexpr PropName SpinnerLowValue{"SpinnerLowValue"};
inline constexpr PropName SpinnerHighValue{"SpinnerHighValue"};
inline constexpr PropName Increment{"Increment"};
}  // namespace Prop

class Spinner : public Object {
public:
    Spinner();

protected:
    static const Descriptor& properties();
    bool focusable() const override { return true; }

private:
    QPointer<QDoubleSpinBox> spin_;
};

}  // namespace ui
