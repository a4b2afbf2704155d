// The framework's page frames, on the common control protocol: a right click
// runs the menus of the framework form that holds the frame, ShowMenu shows
// only what the hook object adds, Destroy drops the hook. Both start with two
// pages, the first in front, tabs as wide as their captions and no tab stop;
// they differ only in their pages:
//
// jpageframen  pages of the class gPAGE, which refresh on coming to the front.
// jpageframe   the toolkit's pages, Page1 and Page2.
#pragma once

#include <string_view>

#include "class/basedat/control_protocol.h"
#include "platform/ui/page_frame.h"

namespace basedat {

class page_frame : public control<ui::PageFrame> {
public:
    // The page (by number, 1 = first, or as one of the frame's pages) and
    // every object in it, nested ones included, take the enabled state.
    void SetEnabled(int page, bool tlenabled);
    void SetEnabled(ui::Object& page, bool tlenabled);

protected:
    // An empty page class: the toolkit's pages.
    explicit page_frame(std::string_view page_class);
};

class jpageframen : public page_frame {
public:
    jpageframen();
};

class jpageframe : public page_frame {
public:
    jpageframe();
};

}  // namespace basedat
