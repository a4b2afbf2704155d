// The keep-alive list of open tool windows, and their release from a modal
// window they opened beside.
#include "platform/ui/tool_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/main_window.h"
#include "platform/ui/qt_glue.h"

namespace ui {

struct ToolWindow::Slot {
    QPointer<QWidget> window;
};

namespace {

// Left to the end of the process: its windows must not be deleted after Qt.
std::vector<std::shared_ptr<ToolWindow>>& open_windows() {
    static auto* list = new std::vector<std::shared_ptr<ToolWindow>>;
    return *list;
}

// A window opened while a modal one is up would be blocked by it, so it
// starts as that window's child; when the modal window hides (before it goes)
// it becomes a top-level window of its own.
class ModalRelease : public QObject {
public:
    ModalRelease(QWidget* modal, QWidget* window) : QObject(window), window_(window) {
        modal->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide || !window_ || window_->parentWidget() != watched)
            return false;
        watched->removeEventFilter(this);
        const QRect geometry = window_->geometry();
        const bool visible = window_->isVisible();
        window_->setParent(nullptr, window_->windowFlags());
        window_->setGeometry(geometry);
        if (visible) window_->show();
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

ToolWindow::~ToolWindow() = default;

// A closed window is hidden at once and deleted when the loop next runs.
bool ToolWindow::is_open() const {
    return slot_ && slot_->window && slot_->window->isVisible();
}

std::string ToolWindow::title() const {
    return is_open() ? std_text(slot_->window->windowTitle().replace("[*]", "")) : "";
}

bool ToolWindow::close() {
    return is_open() && slot_->window->close();
}

QWidget* ToolWindow::widget() const {
    return is_open() ? slot_->window.data() : nullptr;
}

void ToolWindow::open(QWidget* window) {
    slot_ = std::make_shared<Slot>();
    slot_->window = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (QWidget* modal = QApplication::activeModalWidget()) {
        window->setParent(modal, Qt::Window);
        new ModalRelease(modal, window);
    }
    window->move(main_window().output_origin());
    auto self = shared_from_this();
    open_windows().push_back(self);
    ToolWindow* raw = this;
    QObject::connect(window, &QObject::destroyed, [raw] {
        auto& list = open_windows();
        // A widget sends this before its pointers are cleared; nothing here
        // may delete it again. The last handle may be the list's own.
        auto it = std::find_if(list.begin(), list.end(), [&](auto& w) { return w.get() == raw; });
        if (it == list.end()) return;
        auto keep = std::move(*it);
        list.erase(it);
    });
    window->show();
}

}  // namespace ui
