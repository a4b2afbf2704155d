// gPAGE and PAGE: the framework's page classes, alike: captioned "Page" in
// bold, taking part in the activation pass, and refreshed each time they come
// to the front, so that their controls show the present data.
#pragma once

#include <string_view>

#include "platform/ui/page_frame.h"

namespace baseclasslib {

class framework_page : public ui::Page {
protected:
    explicit framework_page(std::string_view class_name);
    void on_activate() override { refresh(); }
};

class gPAGE : public framework_page {
public:
    static constexpr std::string_view kClassName = "gPAGE";

    gPAGE() : framework_page(kClassName) {}
};

// Its name is the toolkit's own page class's, so no frame makes it by name.
class PAGE : public framework_page {
public:
    static constexpr std::string_view kClassName = "PAGE";

    PAGE() : framework_page(kClassName) {}
};

// Makes gPAGE known to the page frames that name it.
void define_page_classes();

}  // namespace baseclasslib
