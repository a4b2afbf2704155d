// Toolbar: a window that docks in the main window or floats beside it. It is
// a form in all else (caption, border, minimum size, its controls, Resize,
// Release) and is listed in the main window's Forms with the base class
// "toolbar".
//
// Docked, it lies frameless along the top of the main window's area; floating,
// it is a small window of its own with a title bar. A double-click on it
// toggles the two, unless DblClick keeps the default (no_default).
#pragma once

#include "platform/ui/form.h"

namespace ui {

namespace Prop {
inline constexpr PropName Docked{"Docked"};
}  // namespace Prop

class Toolbar : public Form {
public:
    Toolbar();

    bool docked() const { return logical(Prop::Docked); }
    // Docks the toolbar at the top of the main window's area, or floats it.
    void dock(bool on) { set(Prop::Docked, rt::Value(on)); }

protected:
    static const Descriptor& properties();
    bool qt_event(QEvent* event) override;
    Qt::WindowFlags window_flags() const override;
};

}  // namespace ui
