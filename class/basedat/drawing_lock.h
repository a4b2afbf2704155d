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
