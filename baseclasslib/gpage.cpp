// The page classes' settings.
#include "baseclasslib/gpage.h"

#include <memory>

namespace baseclasslib {

// Gives both page classes the same caption, bold font and nactivate property; of the two, just
// gPAGE is defined for frames to create.
framework_page::framework_page(std::string_view class_name) {
    add_class(class_name);
    set_caption("Page");
    set(ui::Prop::FontBold, rt::Value(true));
    add_property("nactivate", rt::Value(1));
}

void define_page_classes() {
    ui::define_page_class(gPAGE::kClassName, [] { return std::make_shared<gPAGE>(); });
}

}  // namespace baseclasslib
