// GripLabel: a label that draws the captions "o" and "p" as the two layers
// of a size grip, the way a grip glyph font would: "o" the light strokes,
// "p" the dark ones, each in the label's ForeColor. Any other caption shows
// as text. The strokes end at the lower right corner of the square kGripSize
// pixels wide at the label's top left, so the label may reach past the grip.
#pragma once

#include "platform/ui/label.h"

namespace ui {

inline constexpr int kGripSize = 12;

class GripLabel : public Label {
protected:
    bool qt_event(QEvent* event) override;
};

}  // namespace ui
