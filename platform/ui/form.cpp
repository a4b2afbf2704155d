// Form life cycle, window settings, show and release, modal loops.
#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/runtime/event_loop_scope.h"
#include "platform/ui/drawing.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {
// Halves round away from zero: 10.5 gives 11 and -10.5 gives -11. The resize and move events
// compare through the same rounding, so a Width of 100.4 matches a window 100 pixels wide and is
// kept as it is.
int px(double d) {
    return int(std::lround(d));
}
}  // namespace

// Each row gives a property's name, its default if it has one here, and the code that carries a
// new value over to the window. The table is static and shared by all forms, so the handlers get
// the form as a parameter and must keep no state of their own.
const Descriptor& Form::properties() {
    static const auto placed = +[](Form& f, const rt::Value&) {
        f.place();
        // Before the form is initialised, Left and Top move the window without telling the form's
        // own code.
        if (f.initialised_) f.moved();
    };
    static const auto sized = +[](Form& f, const rt::Value&) {
        QWidget* w = f.widget();
        // A negative width or height counts as 0.
        QSize size(std::max(0, px(f.width())), std::max(0, px(f.height())));
        // A fixed window has its minimum and maximum equal to its size. They must change together
        // with it, or the old limits would hold the resize below back.
        if (int(f.number(Prop::BorderStyle)) != 3 && f.has(Prop::BorderStyle))
            w->setFixedSize(size);
        w->resize(size);
        if (f.initialised_) f.resize();
    };
    static const auto flags = +[](Form& f, const rt::Value&) { f.apply_window_flags(); };
    // The default of -1 becomes 0, which in Qt is no minimum at all.
    static const auto minimum = +[](Form& f, const rt::Value&) {
        f.widget()->setMinimumSize(std::max(0, px(f.number(Prop::MinWidth))),
                                   std::max(0, px(f.number(Prop::MinHeight))));
    };
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Left, std::nullopt, placed},
            {Prop::Top, std::nullopt, placed},
            {Prop::Caption, rt::Value("Form1"),
             +[](Form& f, const rt::Value& v) {
                 f.widget()->setWindowTitle(v.is_text() ? qt_text(v.as_text()) : QString());
                 // The title bar depends on the caption: with ControlBox false, emptying the
                 // caption takes the bar away and a new text brings it back.
                 f.apply_window_flags();
             }},
            {Prop::Width, rt::Value(375.0), sized},
            {Prop::Height, rt::Value(250.0), sized},
            {Prop::Visible, rt::Value(false),
             +[](Form& f, const rt::Value&) {
                 QWidget* w = f.widget();
                 if (f.logical(Prop::Visible)) {
                     // This counts as the first showing too, so a later show_window() neither
                     // looks for a top-level form nor centres the window.
                     f.shown_ = true;
                     if (!w->isVisible()) w->show();
                 } else {
                     w->hide();
                 }
             }},
            {Prop::BorderStyle, rt::Value(3),
             +[](Form& f, const rt::Value&) {
                 QWidget* w = f.widget();
                 // Style 3 is the one the user can size, so the limits a fixed style had set are
                 // lifted. Any other style freezes the window at the size it has now.
                 if (int(f.number(Prop::BorderStyle)) == 3) {
                     w->setMinimumSize(0, 0);
                     w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                 } else {
                     w->setFixedSize(w->size());
                 }
                 f.apply_window_flags();
             }},
            {Prop::TitleBar, rt::Value(1), flags},
            {Prop::ControlBox, rt::Value(true), flags},
            {Prop::MaxButton, rt::Value(true), flags},
            {Prop::MinButton, rt::Value(true), flags},
            {Prop::Closable, rt::Value(true), flags},
            {Prop::Movable, rt::Value(true)},
            {Prop::AlwaysOnTop, rt::Value(false), flags},
            {Prop::ShowInTaskBar, rt::Value(true), flags},
            {Prop::WindowState, rt::Value(0),
             +[](Form& f, const rt::Value&) {
                 int s = int(f.number(Prop::WindowState));
                 f.widget()->setWindowState(s == 2   ? Qt::WindowMaximized
                                            : s == 1 ? Qt::WindowMinimized
                                                     : Qt::WindowNoState);
             }},
            {Prop::WindowType, rt::Value(0)},
            {Prop::AutoCenter, rt::Value(false),
             +[](Form& f, const rt::Value&) {
                 // Before the first showing nothing is moved here; show_window() centres the form
                 // then.
                 if (f.logical(Prop::AutoCenter) && f.shown_) f.center();
             }},
            {Prop::MinWidth, rt::Value(-1), minimum},
            {Prop::MinHeight, rt::Value(-1), minimum},
            {Prop::Icon, rt::Value(""),
             +[](Form& f, const rt::Value& v) {
                 f.widget()->setWindowIcon(v.is_text() && !v.as_text().empty()
                                               ? QIcon(picture_path(v.as_text()))
                                               : QIcon());
             }},
            {Prop::LockScreen, rt::Value(false),
             +[](Form& f, const rt::Value&) {
                 // Nestable: each true locks once more, each false releases one lock.
                 f.lock_depth_ = f.logical(Prop::LockScreen) ? f.lock_depth_ + 1
                                                             : std::max(0, f.lock_depth_ - 1);
                 // Drawing comes back only at depth 0: after two settings to true, the first false
                 // leaves 1 and the window still locked, the second frees it. A false too many
                 // stays at 0.
                 f.widget()->setUpdatesEnabled(f.lock_depth_ == 0);
             }},
            {Prop::Picture, rt::Value("")},
            {Prop::DrawWidth, rt::Value(1)},
            {Prop::DrawStyle, rt::Value(kPenSolid)},
            {Prop::DrawMode, rt::Value(kDrawCopyPen)},
            {Prop::ScaleMode, rt::Value(kScalePixels)},
            {Prop::ShowWindow, rt::Value(0),
             +[](Form& f, const rt::Value&) {
                 // Left and Top keep their values but count from another origin now, so the window
                 // has to move.
                 if (f.shown_) f.place();
             }},
        });
    return table;
}

Form::Form() : Form(BaseKind::Form) {}

// The comma runs ensure_toolkit() before the widget is made, because Qt needs its application
// object before the first QWidget.
Form::Form(BaseKind kind) : Object(kind, (ensure_toolkit(), new QWidget(nullptr, Qt::Window))) {
    take_properties(properties());
}

Form::~Form() = default;

// The form must already be owned by a shared_ptr, as create_form() sees to, or shared_from_this()
// throws. It joins the main window's forms before Load runs, so a refusal by Load or an Init has
// to take it out again. Init does not run after a refused Load.
bool Form::create() {
    auto self = std::static_pointer_cast<Form>(shared_from_this());
    main_window().add_form(self);
    bool ok = load() && init_tree();
    if (!ok) {
        main_window().remove_form(this);
        rt::Object::release();
    }
    return ok;
}

// The result starts as true, so the form goes on unless on_load() runs and returns false.
// query_unload() works the same way.
bool Form::load() {
    bool ok = true;
    run_method("Load", [&] { ok = on_load(); });
    return ok;
}
void Form::activate() {
    run_method("Activate", [&] { on_activate(); });
}
void Form::deactivate() {
    run_method("Deactivate", [&] { on_deactivate(); });
}
bool Form::query_unload() {
    bool ok = true;
    run_method("QueryUnload", [&] { ok = on_query_unload(); });
    return ok;
}
// finish_release() keeps this value, and a modal show() returns it.
rt::Value Form::unload() {
    rt::Value r(true);
    run_method("Unload", [&] { r = on_unload(); });
    return r;
}

rt::Value Form::show(int style) {
    if (style < 0) style = int(number(Prop::WindowType));
    // Holds the form through the Show code and the modal loop, either of which may release it; the
    // members are still read after both.
    auto self = shared_from_this();
    run_method("Show", [&] { on_show(style); });
    // The Show code may have released the form, or never shown its window. A modal loop would then
    // have nothing to end it, so none is started.
    if (style != 1 || released() || !widget()->isVisible()) return rt::Value();
    QEventLoop loop;
    // hide() and finish_release() end the loop through this pointer. It points to a local, so it
    // is cleared as soon as the loop returns.
    loop_ = &loop;
    {
        rt::EventLoopScope scope;
        loop.exec();
    }
    loop_ = nullptr;
    // When hide() ended the loop and the form lives on, Unload has not run and this is still the
    // initial, empty value.
    return unload_result_;
}

// An override that does not call this leaves the window hidden, and show() then returns at once
// even for style 1.
void Form::on_show(int style) {
    show_window(style);
}

void Form::show_window(int style) {
    // The style is remembered, so that a later show() without one repeats it.
    store(Prop::WindowType, rt::Value(style));
    // The top-level form is found before centring, because center() measures the area of that
    // form. Both steps are for the first showing only, so shown_ is set after them.
    if (!shown_) enter_top_level();
    if (logical(Prop::AutoCenter) && !shown_) center();
    shown_ = true;
    const Qt::WindowModality modality = style == 1 ? Qt::ApplicationModal : Qt::NonModal;
    if (widget()->windowModality() != modality) {
        // Qt takes a new modality only when the window is shown again. Set
        // before the window shows, so that it is mapped once: a window
        // manager loses a maximised state over a map, unmap and map.
        widget()->hide();
        widget()->setWindowModality(modality);
    }
    store(Prop::Visible, rt::Value(true));
    widget()->show();
    widget()->raise();
    widget()->activateWindow();
    if (this != &main_window()) main_window().set_active_form(this);
    // A form that was hidden and is shown again keeps the control it had.
    if (!active_) focus_first();
}

// Hiding also ends a modal show, but releases nothing: the form can be shown again.
void Form::hide() {
    store(Prop::Visible, rt::Value(false));
    widget()->hide();
    if (loop_) loop_->quit();
}

void Form::repaint() {
    if (QWidget* w = widget()) w->repaint();
}

// Only this path asks QueryUnload; code that calls release() directly is not held up by it.
bool Form::close() {
    if (!query_unload()) return false;
    release();
    return true;
}

void Form::finish_release() {
    // Leaving the main window's forms may drop the last other reference, and loop_ is still read
    // after that.
    auto self = shared_from_this();
    // Contained windows are Qt children of this one and would be destroyed with it, so they are
    // dealt with first.
    release_contained();
    Object::finish_release();
    // The result must be stored before the loop is told to quit, since show() returns it.
    unload_result_ = unload();
    main_window().remove_form(this);
    if (loop_) loop_->quit();
}

// True for ShowWindow 0, and for 1 as long as no live top-level form holds it. The main window
// itself and a form with 2 are never inside.
bool Form::in_main_window() const {
    const int where = int(number(Prop::ShowWindow));
    return this != &main_window() && (where == 0 || (where == 1 && !top_level_form())) &&
           main_window().widget()->isVisible();
}

// The owner is held weakly. Once it is released or gone, or ShowWindow is no longer 1, this gives
// nullptr and placement falls back to the main window or the desktop.
Form* Form::top_level_form() const {
    if (int(number(Prop::ShowWindow)) != 1) return nullptr;
    const std::shared_ptr<Form> owner = top_level_.lock();
    return owner && !owner->released() ? owner.get() : nullptr;
}

void Form::enter_top_level() {
    if (int(number(Prop::ShowWindow)) != 1 || this == &main_window()) return;
    Form* active = main_window().active_form();
    // An active form that is not top-level itself stands for the one it is in. If B is active
    // inside T, this form joins T; if the active form is in the main window, the result is nullptr
    // and this form joins none.
    if (active && active != this && !active->released() &&
        int(active->number(Prop::ShowWindow)) != 2)
        active = active->top_level_form();
    if (!active || active == this || active->released() ||
        int(active->number(Prop::ShowWindow)) != 2)
        return;
    top_level_ = std::static_pointer_cast<Form>(active->shared_from_this());
    // A window of the top-level form's: the window system keeps it above that one.
    widget()->hide();
    // The flags include a window type, so the widget stays a window of its own despite its parent;
    // without them Qt would embed it as a child.
    widget()->setParent(active->widget(), window_flags());
    place();
}

// The list holds shared pointers of its own, so the caller can release forms while the main
// window's list changes.
std::vector<std::shared_ptr<Form>> Form::contained_forms() const {
    std::vector<std::shared_ptr<Form>> inside;
    for (const std::shared_ptr<Form>& f : main_window().forms())
        if (f->top_level_form() == this) inside.push_back(f);
    return inside;
}

void Form::release_contained() {
    for (const std::shared_ptr<Form>& f : contained_forms()) {
        f->release();
        // A release that waits for the form's code: the window must outlive ours.
        if (QWidget* w = f->widget(); w && !f->released()) {
            // setParent() hides a window, so its visibility is noted first and restored after.
            const bool was_visible = w->isVisible();
            w->setParent(nullptr, w->windowFlags());
            w->setVisible(was_visible);
        }
    }
}

QPoint Form::placement_origin() const {
    // geometry() leaves out the window frame, so this is the corner of the owner's inner area.
    if (const Form* owner = top_level_form()) return owner->widget()->geometry().topLeft();
    return in_main_window() ? main_window().area().topLeft() : QPoint(0, 0);
}

// With an origin of (200, 150), a Left of 10 and a Top of 20 move the window to (210, 170).
void Form::place() {
    widget()->move(placement_origin() + QPoint(px(number(Prop::Left)), px(number(Prop::Top))));
}

void Form::center() {
    // Moving a maximised or minimised window would end that state before the
    // window manager has taken it.
    if (widget()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) return;
    // Must be in the same terms as Left and Top. Inside another window they count from its corner,
    // so the area starts at (0, 0); on the desktop they are screen positions, so the screen's own
    // offset stays in.
    QRect area;
    if (const Form* owner = top_level_form()) {
        area = QRect(QPoint(0, 0), owner->widget()->size());
    } else if (in_main_window()) {
        area = QRect(QPoint(0, 0), main_window().area().size());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    // An area 1000 wide and a form of 375 give (1000 - 375) / 2 = 312. A form larger than the area
    // starts at its edge, not before it, so that its top left corner stays in view.
    store(Prop::Left, rt::Value(double(area.x() + std::max(0, (area.width() - px(width())) / 2))));
    store(Prop::Top, rt::Value(double(area.y() + std::max(0, (area.height() - px(height())) / 2))));
}

Qt::WindowFlags Form::window_flags() const {
    // CustomizeWindowHint turns off Qt's default decorations, so the window gets just the parts
    // named below.
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint;
    int border = int(number(Prop::BorderStyle));
    // Without a caption and a control box there is nothing to show in a title bar.
    const bool bare = caption().empty() && !logical(Prop::ControlBox);
    if (border == 0 || number(Prop::TitleBar) == 0 || bare) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::WindowTitleHint;
        // The close, maximise and minimise buttons belong to the control box: without it their own
        // settings have no effect.
        if (logical(Prop::ControlBox)) {
            f |= Qt::WindowSystemMenuHint;
            if (logical(Prop::Closable)) f |= Qt::WindowCloseButtonHint;
            if (logical(Prop::MaxButton)) f |= Qt::WindowMaximizeButtonHint;
            if (logical(Prop::MinButton)) f |= Qt::WindowMinimizeButtonHint;
        }
    }
    if (logical(Prop::AlwaysOnTop)) f |= Qt::WindowStaysOnTopHint;
    // Only the type bits are replaced; the hints gathered so far stay.
    if (!logical(Prop::ShowInTaskBar)) f = (f & ~Qt::WindowType_Mask) | Qt::Tool;
    return f;
}

void Form::apply_window_flags() {
    QWidget* w = widget();
    const Qt::WindowFlags f = window_flags();
    // setWindowFlags() hides the window, so it is called only for a real change, and a visible
    // window is shown again after it.
    if (w->windowFlags() == f) return;
    bool was_visible = w->isVisible();
    w->setWindowFlags(f);
    if (was_visible) w->show();
}

bool Form::qt_event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Close: {
            // Qt must not close the window by itself: close() decides, and QueryUnload can still
            // refuse.
            event->ignore();
            if (logical(Prop::Closable)) close();
            return true;
        }
        case QEvent::Resize: {
            // The window's size now: an event can name a size the window has
            // left again by the time it comes, and no later one follows.
            const QSize s = widget()->size();
            // A resize that came from setting Width or Height finds the values equal already, so
            // resize() does not run a second time for it.
            if (s.width() != px(width()) || s.height() != px(height())) {
                // Taken as it is: writing it back would resize the window
                // again, one side at a time, and end a maximised state.
                *slot(Prop::Width) = rt::Value(double(s.width()));
                *slot(Prop::Height) = rt::Value(double(s.height()));
                if (initialised_) resize();
            }
            return false;
        }
        case QEvent::Move: {
            // The contained forms follow even when this form's own Left and Top come out
            // unchanged. Their offsets stay the same, so their own move events report nothing.
            for (const std::shared_ptr<Form>& f : contained_forms()) f->place();
            QPoint p = widget()->pos() - placement_origin();
            if (p.x() != px(left()) || p.y() != px(top())) {
                // The window system moved it: a window that is not movable goes
                // back, unless it moved to be maximised or minimised.
                if (!logical(Prop::Movable) && widget()->windowState() == Qt::WindowNoState) {
                    // The move event that follows finds the old Left and Top again, so this does
                    // not repeat.
                    place();
                    return false;
                }
                *slot(Prop::Left) = rt::Value(double(p.x()));
                *slot(Prop::Top) = rt::Value(double(p.y()));
                if (initialised_) moved();
            }
            return false;
        }
        case QEvent::WindowStateChange: {
            // Maximised is tested first, so a window with both states reports 2. The value goes
            // straight into the slot, because the window is in that state already.
            Qt::WindowStates s = widget()->windowState();
            *slot(Prop::WindowState) = rt::Value(s & Qt::WindowMaximized   ? 2
                                                 : s & Qt::WindowMinimized ? 1
                                                                           : 0);
            return false;
        }
        case QEvent::WindowActivate:
            if (this != &main_window()) main_window().set_active_form(this);
            return false;
        case QEvent::WindowDeactivate:
            // A window of this application that takes over is active by now;
            // with none, another application took over.
            if (!QApplication::activeWindow() && main_window().active_form() == this)
                main_window().leave_application();
            return false;
        case QEvent::MouseButtonRelease:
            Object::qt_event(event);  // MouseUp, then Click
            click();
            return false;
        default:
            return Object::qt_event(event);
    }
}

}  // namespace ui
