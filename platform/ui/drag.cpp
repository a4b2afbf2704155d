// Drags begun by code, shown by the pointer or by an outline of the source.
#include "platform/ui/drag.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPixmap>
#include <QRubberBand>
#include <memory>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/mouse_object.h"
#include "platform/ui/object.h"
#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

// Runs drags begun by code on one shared state: the source, the cursor override, an optional
// outline and an application-wide event filter. begin clears any earlier drag and installs the
// filter, which moves the outline and turns a mouse release into drop. drop ends the drag and then
// tells the object under the pointer through drag_drop. end undoes each part and can also be
// called with no drag running.
class DragState : public QObject {
public:
    // Weak, so a drag does not keep its source alive; once the source is gone, a release drops
    // nothing.
    std::weak_ptr<rt::Object> source;
    bool cursor_shown = false;
    // The outline and where the pointer took hold of it.
    QPointer<QRubberBand> outline;
    QPoint grip;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && outline && outline->parentWidget())
            outline->move(outline->parentWidget()->mapFromGlobal(QCursor::pos()) - grip);
        if (event->type() == QEvent::MouseButtonRelease && !source.expired())
            dispatch([] { drop(); });
        // The event is passed on, so the widgets still get their own moves and releases.
        return false;
    }

    void end() {
        source.reset();
        // Qt stacks override cursors, so each restore must match one set. The flag keeps a second
        // end from taking off a cursor set elsewhere.
        if (cursor_shown) QApplication::restoreOverrideCursor();
        cursor_shown = false;
        delete outline.data();
        qApp->removeEventFilter(this);
    }

    static void drop();
};

DragState& state() {
    static DragState* s = new DragState;  // lives as long as the application
    return *s;
}

void begin(Object& source) {
    DragState& s = state();
    s.end();
    s.source = source.weak_from_this();
    const std::string icon = source.text(Prop::DragIcon);
    const QPixmap picture = icon.empty() ? QPixmap() : QPixmap(picture_path(icon));
    QApplication::setOverrideCursor(picture.isNull() ? QCursor(Qt::DragMoveCursor)
                                                     : QCursor(picture));
    s.cursor_shown = true;
    qApp->installEventFilter(&s);
}

// A frame as large as the source over the form, that takes no mouse events:
// the drop lands on what lies under it.
void show_outline(Object& source) {
    QWidget* shown = source.widget();
    Form* f = source.form();
    QWidget* area = f ? f->widget() : nullptr;
    if (!shown || !area) return;
    DragState& s = state();
    auto* band = new QRubberBand(QRubberBand::Rectangle, area);
    band->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint corner = shown->mapTo(area, QPoint(0, 0));
    band->setGeometry(QRect(corner, shown->size()));
    // Where the pointer sits within the outline: a corner at (100, 50) and a pointer at (110, 58)
    // give (10, 8), which each move subtracts again.
    s.grip = area->mapFromGlobal(QCursor::pos()) - corner;
    band->show();
    band->raise();
    s.outline = band;
}

void DragState::drop() {
    DragState& s = state();
    // Locked before end, which resets the weak pointer.
    auto held = std::static_pointer_cast<Object>(s.source.lock());
    // The drag is over before any drop code runs, so that code can begin a new drag without it
    // being cleared here.
    s.end();
    if (!held || held->released()) return;
    Object* target = object_under_mouse();
    if (!target) return;
    QPoint at = QCursor::pos();
    // Form coordinates when the target has a form with a widget, otherwise the screen position
    // stays.
    if (Form* f = target->form(); f && f->widget()) at = f->widget()->mapFromGlobal(at);
    target->drag_drop(*held, at.x(), at.y());
}

}  // namespace

void drag_by_code(Object& source, DragAction action) {
    switch (action) {
        case DragAction::Begin:
            begin(source);
            break;
        case DragAction::End:
            // A request from an object that is not the one being dragged is ignored.
            if (dragged_object() == &source) DragState::drop();
            break;
        case DragAction::Cancel:
            if (dragged_object() == &source) state().end();
            break;
    }
}

void drag_outline(Object& source) {
    // Must come before the outline is made, since begin deletes the one it finds.
    begin(source);
    show_outline(source);
}

Object* dragged_object() {
    auto held = state().source.lock();
    return held ? static_cast<Object*>(held.get()) : nullptr;
}

}  // namespace ui
