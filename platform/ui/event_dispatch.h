// The barrier between Qt's handlers and the toolkit's event code.
//
// Every event that Qt delivers runs through dispatch(), so no C++ exception
// crosses a Qt handler: a cancel ends the running code here (at the innermost
// event loop). An exception the code did not expect (neither a cancel nor an
// error raised for a try block) becomes an internal error, raised through the
// run time's error routing with the exception's text where it was caught: in
// the method that threw it (so its object's error handling sees it), or here.
#pragma once

#include <functional>
#include <string>

namespace ui {

void dispatch(const std::function<void()>& body);

// Runs body; an unexpected exception is raised as the internal error.
void run_guarded(const std::function<void()>& body);

// Called with the text of each unexpected exception before it is raised (a
// test program makes it a failure of the running test); nullptr: none.
using InternalErrorHook = std::function<void(const std::string& what)>;
void set_internal_error_hook(InternalErrorHook hook);

}  // namespace ui
