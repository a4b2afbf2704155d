// The calendar library: the month engine, the month display and the drop-down
// calendar form. The library is known to the run time by the name "calendar";
// loading it registers its form classes by name, so code that does not link it
// makes them through the procedure registry.
#pragma once

namespace calendar {

// Makes the library known; the entry program calls it once at start.
void define_library();

}  // namespace calendar
