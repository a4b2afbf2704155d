// The main window and its Forms collection.
#include "platform/ui/main_window.h"

#include <algorithm>

namespace ui {

MainWindow::MainWindow() {
    set_name("Screen");
    store(Prop::Caption, rt::Value("Tavolix"));
    store(Prop::Width, rt::Value(1024.0));
    store(Prop::Height, rt::Value(768.0));
    store(Prop::ControlBox, rt::Value(true));
    initialised_ = true;
}

Object* MainWindow::active_control() const {
    return active_form_ ? active_form_->active_control() : nullptr;
}

void MainWindow::set_active_form(Form* form) {
    // The window system may still activate a form's window after its release.
    if (form == active_form_ || (form && form->released())) return;
    Form* previous = active_form_;
    active_form_ = form;
    if (previous && !previous->released()) previous->deactivate();
    if (form) form->activate();
}

void MainWindow::add_form(std::shared_ptr<Form> form) {
    forms_.push_back(std::move(form));
}

void MainWindow::remove_form(Form* form) {
    auto keep =
        std::find_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == form; });
    if (keep == forms_.end()) return;
    auto self = *keep;
    forms_.erase(keep);
    if (active_form_ == form) {
        active_form_ = nullptr;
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

}  // namespace ui
