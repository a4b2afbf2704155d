// Registration of the browser's classes.
#include "baseclasslib/browser_classes.h"

#include "baseclasslib/jbrwsmemo.h"
#include "baseclasslib/jsgfrmsearch.h"
#include "baseclasslib/sgridhdr.h"
#include "proclib/form_launchers.h"

namespace baseclasslib {

// Defines the grid header class, then registers both forms under their own kClassName, the same
// constant that each form's constructor passes to add_class.
void define_browser_classes() {
    SGridHdr::define();
    proclib::add_form_class<jbrwsmemo>(jbrwsmemo::kClassName);
    proclib::add_form_class<jsgfrmsearch>(jsgfrmsearch::kClassName);
}

}  // namespace baseclasslib
