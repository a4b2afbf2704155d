// Shape, Line and Image: drawn objects that take no focus. A shape is a
// bordered box, a line runs along the longer side of its box, an image shows
// its Picture as it is (Stretch 0), scaled to its box keeping its proportions
// (1) or filling the box (2). Shapes and images have a BackStyle (0
// transparent, 1 opaque); an image is transparent at first. A shape's
// BorderWidth is its frame's width; a line is drawn in its BorderColor.
#pragma once

#include "platform/ui/object.h"

class QFrame;
class QLabel;

namespace ui {

namespace Prop {
inline constexpr PropName BackStyle{"BackStyle"};
inline constexpr PropName Stretch{"Stretch"};
inline constexpr PropName BorderColor{"BorderColor"};
}  // namespace Prop

class Shape : public Object {
public:
    Shape();

protected:
    static const Descriptor& properties();
    bool qt_event(QEvent* event) override;

private:
    QPointer<QFrame> frame_;
};

class Line : public Object {
public:
    Line();

protected:
    static const Descriptor& properties();

private:
    QPointer<QFrame> frame_;
};

class Image : public Object {
public:
    Image();

protected:
    static const Descriptor& properties();
    bool qt_event(QEvent* event) override;

private:
    void show_picture();
    QPointer<QLabel> label_;
};

}  // namespace ui
