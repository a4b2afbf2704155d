// The main window's status-bar message: a text that code sets and clears.
#pragma once

#include <string>

namespace ui {

void set_status_text(std::string text);
void clear_status_text();
const std::string& status_text();

}  // namespace ui
