// Shapes and lines on QFrame, images on QLabel.
#include "platform/ui/shapes.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

QFrame* make_shape() {
    ensure_toolkit();
    auto* f = new QFrame;
    f->setFrameShape(QFrame::Box);
    return f;
}

}  // namespace

Shape::Shape() : Object(BaseKind::Shape, make_shape()) {
    declare(Prop::Width, rt::Value(100.0));
    declare(Prop::Height, rt::Value(100.0));
    declare(Prop::BackStyle, rt::Value(1));
    declare(Prop::TabStop, rt::Value(false));
}

bool Shape::qt_event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) click();
    return Object::qt_event(event);
}

Line::Line() : Object(BaseKind::Line, (ensure_toolkit(), new QFrame)) {
    frame_ = static_cast<QFrame*>(widget());
    declare(Prop::Width, rt::Value(100.0));
    declare(Prop::Height, rt::Value(1.0));
    declare(Prop::TabStop, rt::Value(false));
}

void Line::apply(Prop p, const rt::Value& v) {
    Object::apply(p, v);
    if (p == Prop::Width || p == Prop::Height)
        frame_->setFrameShape(number(Prop::Width) >= number(Prop::Height) ? QFrame::HLine
                                                                          : QFrame::VLine);
}

Image::Image() : Object(BaseKind::Image, (ensure_toolkit(), new QLabel)) {
    label_ = static_cast<QLabel*>(widget());
    declare(Prop::Width, rt::Value(100.0));
    declare(Prop::Height, rt::Value(100.0));
    declare(Prop::Picture, rt::Value(""));
    declare(Prop::Stretch, rt::Value(0));
    declare(Prop::TabStop, rt::Value(false));
}

void Image::apply(Prop p, const rt::Value& v) {
    switch (p) {
        case Prop::Picture:
            label_->setPixmap(text(p).empty() ? QPixmap() : QPixmap(picture_path(text(p))));
            break;
        case Prop::Stretch:
            label_->setScaledContents(number(p) != 0);
            break;
        default:
            Object::apply(p, v);
    }
}

bool Image::qt_event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) click();
    return Object::qt_event(event);
}

}  // namespace ui
