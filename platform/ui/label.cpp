// Labels on QLabel.
#include "platform/ui/label.h"

#include <QEvent>
#include <QLabel>

#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

// The table is built on the first call and shared by all labels; its handlers get the label as an
// argument and therefore capture nothing.
const Descriptor& Label::properties() {
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(40.0)},
            {Prop::Height, rt::Value(17.0)},
            {Prop::Caption, rt::Value("Label1"),
             +[](Label& l, const rt::Value&) {
                 // The text must reach the widget before fit, which measures what the widget
                 // holds.
                 l.label_->setText(qt_text(l.text(Prop::Caption)));
                 if (l.logical(Prop::AutoSize)) l.fit();
             }},
            {Prop::WordWrap, rt::Value(false),
             +[](Label& l, const rt::Value&) { l.label_->setWordWrap(l.logical(Prop::WordWrap)); }},
            {Prop::AutoSize, rt::Value(false),
             +[](Label& l, const rt::Value&) {
                 // Switching AutoSize off keeps the size last fitted.
                 if (l.logical(Prop::AutoSize)) l.fit();
             }},
            {Prop::Alignment, rt::Value(0),
             +[](Label& l, const rt::Value&) {
                 int a = int(l.number(Prop::Alignment));
                 // Values other than 1 and 2 align left.
                 Qt::Alignment h = a == 1   ? Qt::AlignRight
                                   : a == 2 ? Qt::AlignHCenter
                                            : Qt::AlignLeft;
                 l.label_->setAlignment(h | Qt::AlignVCenter);
             }},
            {Prop::TabStop, rt::Value(false)},
        });
    return table;
}

// The comma expression makes the toolkit ready before the QLabel is constructed, as Qt needs its
// application object before a widget.
Label::Label() : Object(BaseKind::Label, (ensure_toolkit(), new QLabel)) {
    label_ = static_cast<QLabel*>(widget());
    take_properties(properties());
}

// Stores the size as property values, so Width and Height read back what was fitted.
void Label::fit() {
    QSize s = label_->sizeHint();
    store(Prop::Width, rt::Value(double(s.width())));
    store(Prop::Height, rt::Value(double(s.height())));
}

bool Label::qt_event(QEvent* event) {
    // The release of whichever mouse button counts as a click, and the event still goes on to the
    // base class.
    if (event->type() == QEvent::MouseButtonRelease) click();
    return Object::qt_event(event);
}

}  // namespace ui
