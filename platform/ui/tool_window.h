// A window opened without waiting (the editor and browse windows): it lives
// on after the call that opened it returns, until the user or code closes it.
//
// The opener gets a shared handle; the window's module keeps one more while
// the window is open, so dropping the handle leaves the window up. After the
// close the handle stays valid and is_open() is false. Opened while a modal
// window is up, it stays usable beside it and outlives it. It opens at the top
// left corner of the active output window (main_window.h).
#pragma once

#include <memory>
#include <string>

class QWidget;

namespace ui {

class ToolWindow : public std::enable_shared_from_this<ToolWindow> {
public:
    virtual ~ToolWindow();
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    bool is_open() const;
    std::string title() const;
    // As the close box does; the window may refuse (the editor asks to save).
    bool close();
    QWidget* widget() const;  // nullptr once closed

protected:
    ToolWindow() = default;
    // Shows the window, kept open until it closes; it is deleted then.
    void open(QWidget* window);

private:
    struct Slot;
    std::shared_ptr<Slot> slot_;
};

}  // namespace ui
