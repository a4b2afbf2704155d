// Spinners on QDoubleSpinBox: the box's own range holds the typed number,
// its arrows stop at the arrow limits.
#include "platform/ui/spinner.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// QDoubleSpinBox has a single range, and here it holds typed numbers. The arrows get limits of
// their own, applied in stepBy(), so a number outside them can still be typed if the keyboard
// range lets it in.
class SpinBox : public QDoubleSpinBox {
public:
    double arrow_low = -2147483647.0;
    double arrow_high = 2147483647.0;

    void stepBy(int steps) override {
        const double wanted = value() + steps * singleStep();
        // With value 8, step 5 and arrow_high 10 the wanted 13 becomes 10. The std::min keeps
        // std::clamp's rule that the low bound is not above the high one; should the limits be
        // crossed, the result is arrow_high. setValue() then applies the typed range as well.
        setValue(std::clamp(wanted, std::min(arrow_low, arrow_high), arrow_high));
    }
};

}  // namespace

const Descriptor& Spinner::properties() {
    static const auto arrows = +[](Spinner& s, const rt::Value&) {
        // The cast holds because the constructor makes the widget a SpinBox.
        auto* box = static_cast<SpinBox*>(s.spin_.data());
        box->arrow_low = s.number(Prop::SpinnerLowValue);
        box->arrow_high = s.number(Prop::SpinnerHighValue);
    };
    static const auto keys = +[](Spinner& s, const rt::Value&) {
        // setRange() pulls a value outside the new range into it and would signal valueChanged,
        // which the constructor's connection passes on as a user's change.
        QSignalBlocker block(s.spin_);
        s.spin_->setRange(s.number(Prop::KeyboardLowValue), s.number(Prop::KeyboardHighValue));
    };
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(120.0)},
            {Prop::Height, rt::Value(24.0)},
            {Prop::SpinnerLowValue, rt::Value(-2147483647.0), arrows},
            {Prop::SpinnerHighValue, rt::Value(2147483647.0), arrows},
            {Prop::KeyboardLowValue, rt::Value(-2147483647.0), keys},
            {Prop::KeyboardHighValue, rt::Value(2147483647.0), keys},
            {Prop::Increment, rt::Value(1.0),
             +[](Spinner& s, const rt::Value&) {
                 QSignalBlocker block(s.spin_);
                 s.spin_->setSingleStep(s.number(Prop::Increment));
             }},
            {Prop::Value, rt::Value(0.0),
             +[](Spinner& s, const rt::Value& v) {
                 QSignalBlocker block(s.spin_);
                 // Null or a value that is no number shows as 0.
                 s.spin_->setValue(v.is_numeric() && !v.is_null() ? v.as_number() : 0);
             }},
            {Prop::ControlSource, rt::Value("")},
            {Prop::ReadOnly, rt::Value(false),
             +[](Spinner& s, const rt::Value&) {
                 s.spin_->setReadOnly(s.logical(Prop::ReadOnly));
             }},
        });
    return table;
}

Spinner::Spinner() : Object(BaseKind::Spinner, (ensure_toolkit(), new SpinBox)) {
    spin_ = static_cast<QDoubleSpinBox*>(widget());
    spin_->setDecimals(0);
    take_properties(properties());
    QObject::connect(spin_, &QDoubleSpinBox::valueChanged, qt_context(), [this](double n) {
        dispatch([&] { user_changed(Prop::Value, rt::Value(n)); });
    });
}

void Spinner::select_all() {
    spin_->selectAll();
}

}  // namespace ui
