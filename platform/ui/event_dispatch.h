// The barrier between Qt's handlers and the toolkit's event code.
//
// Every event that Qt delivers runs through dispatch(), so no C++ exception
// crosses a Qt handler: a cancel ends the running code here (at the innermost
// event loop), anything else is reported and dropped.
#pragma once

#include <functional>

namespace ui {

void dispatch(const std::function<void()>& body);

}  // namespace ui
