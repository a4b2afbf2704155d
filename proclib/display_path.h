// DisplayPath_fit: a file path shortened, folders left out, so that it fits
// into a label or a text box in the control's font.
#pragma once

#include <string>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/ui/metrics.h"

namespace proclib {

// The path, shortened (compact_path.h) to the most characters whose width fits
// the control's inner width (its width, less twice its margin where it has
// one), but never to fewer than 10. A path that is not a non-empty text, or a
// control that is not an object with a font name, gives the empty text; in a
// development run a box says which argument was wrong first.
std::string DisplayPath_fit(const rt::Value& tcstring, const rt::Value& tocontrol);

// The fonts it works with: the control's own, its style included, for the
// first guess from the average character width; for measuring, the main
// window's font with the control's name, size and bold flag (the italic flag
// stays the main window's).
ui::FontDesc guess_font(const rt::Object& control);
ui::FontDesc measuring_font(const rt::Object& control);

}  // namespace proclib
