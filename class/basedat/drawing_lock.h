// The drawing lock of a form (LockScreen) as the framework takes it.
//
// The platform's lock nests, each lock needing its own release; the
// framework's locks never stack on one that is on, and release only what they
// took; a resize pass ends with the form drawing again, however deep its own
// code had locked it.
#pragma once

namespace ui {
class Form;
class Object;
}  // namespace ui

namespace basedat {

// Locks the drawing unless it is locked already; true when this call locked it.
bool lock_drawing(ui::Object& object);
// Releases every lock, so the form draws again.
void unlock_drawing(ui::Object& object);

// Holds one level of the drawing lock of the form for its lifetime and
// releases only that level, so a lock that running code holds stays on.
class drawing_lock_level {
public:
    explicit drawing_lock_level(ui::Form& form);
    ~drawing_lock_level();
    drawing_lock_level(const drawing_lock_level&) = delete;
    drawing_lock_level& operator=(const drawing_lock_level&) = delete;

private:
    ui::Form& form_;
};

// The form of an object stops drawing until this ends, unless it was stopped.
class DrawingPause {
public:
    explicit DrawingPause(ui::Object& object);
    ~DrawingPause();
    DrawingPause(const DrawingPause&) = delete;
    DrawingPause& operator=(const DrawingPause&) = delete;

private:
    ui::Form* form_;
    bool took_ = false;
};

}  // namespace basedat
