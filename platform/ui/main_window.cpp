// The main window, its Forms collection, its output window and its menu bar.
#include "platform/ui/main_window.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/ui/qt_glue.h"
#include "platform/ui/shutdown_handler.h"

namespace ui {

// Ties three things together: the list of forms, which form is active, and the Qt menu bar that
// mirrors menu_bar_. The list shares ownership of its forms, while active_form_ and output_ are
// plain pointers, so remove_form clears them when their form goes. Activation runs through
// set_active_form, which leave_application complements: both use left_ so that a form gets one
// Deactivate for each time it is left. Each change of the pads calls show_menu_bar, which rebuilds
// the shown bar and has fill_pad_menu read a pad's bars again whenever it opens.
MainWindow::MainWindow() {
    set_name("Screen");
    store(Prop::Caption, rt::Value("Tavolix"));
    store(Prop::Width, rt::Value(1024.0));
    store(Prop::Height, rt::Value(768.0));
    store(Prop::ControlBox, rt::Value(true));
    initialised_ = true;
    shown_bar_ = new QMenuBar(widget());
    shown_bar_->hide();
    menu_bar_.on_change([this] { show_menu_bar(); });
}

Object* MainWindow::active_control() const {
    return active_form_ ? active_form_->active_control() : nullptr;
}

void MainWindow::set_active_form(Form* form) {
    // The window system may still activate a form's window after its release.
    if (form && form->released()) return;
    if (form == active_form_) {
        // Back from another application to the form it left.
        if (form && left_) {
            left_ = false;
            form->activate();
        }
        return;
    }
    Form* previous = active_form_;
    // Stored before the old form's Deactivate runs, so code called from there already finds the
    // new form active.
    active_form_ = form;
    // A form left for another application has had its Deactivate.
    if (previous && !previous->released() && !left_) previous->deactivate();
    left_ = false;
    if (form) {
        // Set before activate(), so a different output window chosen by the form's Activate code
        // stays in force. A null form leaves output_ as it was.
        output_ = form;
        form->activate();
    }
}

void MainWindow::leave_application() {
    if (left_ || !active_form_ || active_form_->released()) return;
    // Set before deactivate(), so a nested call returns at the test above.
    left_ = true;
    active_form_->deactivate();
}

Form& MainWindow::output_window() const {
    return output_ ? *output_ : const_cast<MainWindow&>(*this);
}

void MainWindow::set_output_window(Form& window) {
    // The main window is kept as nullptr, and a released form falls back to it too.
    output_ = &window == this || window.released() ? nullptr : &window;
}

QRect MainWindow::area() const {
    QRect r = widget()->geometry();
    // setTop moves only the top edge: top 100 with a bar 24 high becomes 124 and the area loses 24
    // of height.
    if (shown_bar_ && !shown_bar_->isHidden()) r.setTop(r.top() + shown_bar_->height());
    return r;
}

QPoint MainWindow::output_origin() const {
    return output_ ? output_->widget()->geometry().topLeft() : area().topLeft();
}

bool MainWindow::qt_event(QEvent* event) {
    // A shutdown handler takes a request to close the application in its place.
    if (event->type() == QEvent::Close && run_shutdown_handler()) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::Resize && shown_bar_)
        shown_bar_->setGeometry(0, 0, widget()->width(), shown_bar_->sizeHint().height());
    return Form::qt_event(event);
}

void MainWindow::show_menu_bar() {
    // A bar's action may change the pads while its menu is still open.
    for (QAction* a : shown_bar_->actions())
        if (QMenu* old = a->menu()) old->deleteLater();
    // clear() drops the actions but not the menus the bar owns, so those had to be reached through
    // their actions first.
    shown_bar_->clear();
    const auto& pads = menu_bar_.pads();
    for (size_t i = 0; i < pads.size(); ++i) {
        QMenu* menu = shown_bar_->addMenu(qt_caption(pads[i].prompt));
        // The pad is captured by index, which equals its action's position because pads are added
        // in order.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, i] { fill_pad_menu(i); });
        fill_pad_menu(i);
    }
    shown_bar_->setGeometry(0, 0, widget()->width(), shown_bar_->sizeHint().height());
    shown_bar_->setVisible(menu_bar_.automatic() && !pads.empty());
}

// The pad's bars as its popup holds them now; a chosen bar runs its action.
void MainWindow::fill_pad_menu(size_t pad) {
    const auto& pads = menu_bar_.pads();
    QList<QAction*> menus = shown_bar_->actions();
    if (pad >= pads.size() || pad >= size_t(menus.size()) || !menus[qsizetype(pad)]->menu()) return;
    QMenu* menu = menus[qsizetype(pad)]->menu();
    menu->clear();
    std::vector<QAction*> actions = pads[pad].popup.add_to(*menu);
    for (size_t n = 0; n < actions.size(); ++n)
        QObject::connect(actions[n], &QAction::triggered, menu, [this, pad, n] {
            // Bars count from 1, so action 0 runs bar 1. The pad is looked up again because it may
            // be gone by then.
            if (pad < menu_bar_.pads().size()) menu_bar_.pads()[pad].popup.run_bar(int(n) + 1);
        });
}

void MainWindow::add_form(std::shared_ptr<Form> form) {
    forms_.push_back(std::move(form));
}

void MainWindow::remove_form(Form* form) {
    auto keep =
        std::find_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == form; });
    if (keep == forms_.end()) return;
    // Keeps the form alive to the end of this function, even if the list held the last reference.
    auto self = *keep;
    forms_.erase(keep);
    if (output_ == form) output_ = nullptr;
    if (active_form_ == form) {
        // Cleared first, so set_active_form sends no Deactivate to the form being removed.
        active_form_ = nullptr;
        // The latest added visible form takes over. The loop stops right after activating it,
        // since its Activate code could change forms_ and invalidate the iterator.
        for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
            if ((*it)->visible()) {
                set_active_form(it->get());
                break;
            }
        }
    }
}

MainWindow& main_window() {
    static std::shared_ptr<MainWindow> window = std::make_shared<MainWindow>();
    return *window;
}

void let_go(std::shared_ptr<Form> form) {
    if (!form || form->released()) return;
    const auto& forms = main_window().forms();
    const long listed = std::count(forms.begin(), forms.end(), form);
    // The parameter itself counts as one. Held here and in the list, 2 - 1 = 1 releases; one more
    // holder gives 3 - 1 = 2 and the form stays. A caller must therefore move its reference in.
    if (form.use_count() - listed == 1) form->release();
}

}  // namespace ui
