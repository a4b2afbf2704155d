// Shapes and lines on QFrame, images on QLabel.
#include "platform/ui/shapes.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include "platform/ui/container.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// The toolkit is made ready first because Qt needs its application object before any widget is
// created.
QFrame* make_shape() {
    ensure_toolkit();
    auto* f = new QFrame;
    f->setFrameShape(QFrame::Box);
    return f;
}

}  // namespace

const Descriptor& Shape::properties() {
    // Built once on first use and then shared by all shapes; the visual rows are copied in, and
    // the rows here replace their defaults or extend them.
    static const Descriptor table(&visual_properties(),
                                  {
                                      {Prop::Width, rt::Value(100.0)},
                                      {Prop::Height, rt::Value(100.0)},
                                      {Prop::BackStyle, rt::Value(1)},
                                      {Prop::BorderWidth, rt::Value(1),
                                       +[](Shape& s, const rt::Value&) {
                                           // The width is read from the stored property, not from
                                           // the value passed in, so it must be stored before this
                                           // runs.
                                           s.frame_->setLineWidth(int(s.number(Prop::BorderWidth)));
                                       }},
                                      {Prop::TabStop, rt::Value(false)},
                                  });
    return table;
}

Shape::Shape() : Object(BaseKind::Shape, make_shape()) {
    // The cast holds because make_shape created the widget as a QFrame. The pointer is set before
    // the properties are taken, since the table's functions use it.
    frame_ = static_cast<QFrame*>(widget());
    take_properties(properties());
}

bool Shape::qt_event(QEvent* event) {
    // The release of any mouse button counts as a click. The base handler still gets the event
    // afterwards and decides whether it is eaten.
    if (event->type() == QEvent::MouseButtonRelease) click();
    return Object::qt_event(event);
}

const Descriptor& Line::properties() {
    static const auto sized = +[](Line& l, const rt::Value& v) {
        l.show_as(visual_properties(), Prop::Width, v);
        // The longer side decides the direction: the default 100 by 1 lies flat, 1 by 100 stands
        // upright, and equal sides count as flat.
        l.frame_->setFrameShape(l.number(Prop::Width) >= l.number(Prop::Height) ? QFrame::HLine
                                                                                : QFrame::VLine);
    };
    static const Descriptor table(&visual_properties(),
                                  {
                                      {Prop::Width, rt::Value(100.0), sized},
                                      {Prop::Height, rt::Value(1.0), sized},
                                      {Prop::TabStop, rt::Value(false)},
                                      {Prop::BorderColor, rt::Value(0.0),
                                       +[](Line& l, const rt::Value& v) {
                                           // The frame draws its line in the WindowText colour.
                                           // Changing a copy of the current palette and setting it
                                           // back leaves the other colours as they were.
                                           QPalette palette = l.frame_->palette();
                                           palette.setColor(QPalette::WindowText,
                                                            qt_color(v.as_number()));
                                           l.frame_->setPalette(palette);
                                       }},
                                  });
    return table;
}

// The comma expression makes the toolkit ready before the frame is created, as both must happen
// inside the base's argument.
Line::Line() : Object(BaseKind::Line, (ensure_toolkit(), new QFrame)) {
    frame_ = static_cast<QFrame*>(widget());
    take_properties(properties());
}

const Descriptor& Image::properties() {
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(100.0),
             +[](Image& i, const rt::Value& v) {
                 i.show_as(visual_properties(), Prop::Width, v);
                 // Only stretch 1 depends on the box when the pixmap is made, so only it needs a
                 // new picture after a resize; with 2 the label does the scaling itself, and 0
                 // ignores the box.
                 if (int(i.number(Prop::Stretch)) == 1) i.show_picture();
             }},
            {Prop::Height, rt::Value(100.0),
             +[](Image& i, const rt::Value& v) {
                 i.show_as(visual_properties(), Prop::Height, v);
                 if (int(i.number(Prop::Stretch)) == 1) i.show_picture();
             }},
            {Prop::Picture, rt::Value(""), +[](Image& i, const rt::Value&) { i.show_picture(); }},
            {Prop::Stretch, rt::Value(0), +[](Image& i, const rt::Value&) { i.show_picture(); }},
            {Prop::BackStyle, rt::Value(0)},
            {Prop::TabStop, rt::Value(false)},
        });
    return table;
}

// The label is stored before the properties are taken because show_picture, which several rows
// call, works through it.
Image::Image() : Object(BaseKind::Image, (ensure_toolkit(), new QLabel)) {
    label_ = static_cast<QLabel*>(widget());
    take_properties(properties());
}

// Stretch 0 shows the picture as it is, 1 scaled to the box keeping its
// proportions, 2 filling the box.
void Image::show_picture() {
    const std::string name = text(Prop::Picture);
    // An empty name gives a null pixmap, which clears the picture shown before.
    QPixmap picture = name.empty() ? QPixmap() : QPixmap(picture_path(name));
    const int stretch = int(number(Prop::Stretch));
    // Set on each call, so that leaving stretch 2 also turns the label's own scaling off again.
    label_->setScaledContents(stretch == 2);
    // Scaling starts from the file's picture each time, so repeated resizing does not blur it
    // further. A 200 by 100 picture in a 100 by 100 box becomes 100 by 50.
    if (stretch == 1 && !picture.isNull())
        picture = picture.scaled(label_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label_->setPixmap(picture);
}

bool Image::qt_event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) click();
    return Object::qt_event(event);
}

}  // namespace ui
