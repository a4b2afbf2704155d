// The application's double-click interval, in seconds: two clicks closer than
// it are a double click to the toolkit's own detection.
#pragma once

namespace ui {

double double_click_interval();
void set_double_click_interval(double seconds);

}  // namespace ui
