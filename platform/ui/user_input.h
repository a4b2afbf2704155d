// A count of the user's own input: key presses, mouse-button presses and
// wheel turns, whatever they reach. Code that watches for a working user
// compares the count between two looks; a mouse move does not count.
#pragma once

#include <cstdint>

namespace ui {

uint64_t user_input_count();
// Counts one input; the objects' event filter calls it.
void note_user_input();

}  // namespace ui
