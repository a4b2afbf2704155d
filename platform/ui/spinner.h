// Spinner: a number between SpinnerLowValue and SpinnerHighValue, stepped by
// Increment with the arrows.
#pragma once

#include "platform/ui/object.h"

class QDoubleSpinBox;

namespace ui {

class Spinner : public Object {
public:
    Spinner();

protected:
    void apply(Prop p, const rt::Value& v) override;
    bool focusable() const override { return true; }

private:
    QPointer<QDoubleSpinBox> spin_;
};

}  // namespace ui
