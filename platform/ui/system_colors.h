// The user's system colours, read from the toolkit's palette, as colour
// numbers (red + 256 * green + 65536 * blue).
#pragma once

namespace ui {

// Indexes of the colours a caller may ask for.
inline constexpr int kColorButtonShadow = 16;
inline constexpr int kColorButtonHighlight = 20;

// The colour of that index; 0 for an index the palette has no colour for.
double system_color(int index);

}  // namespace ui
