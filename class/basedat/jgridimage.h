// Templates for pictures in grid cells: jgridcontainerimage, a container
// holding the image Image1, and jgridimage, a jimage. A grid reads the
// BackStyle of its cell control for every row it paints, with that row's
// record current; backstyle_access, which returns the style unchanged, is
// where a subclass or an instance sets the row's picture (Image1's, or the
// image's own) from a field of the row.
#pragma once

#include "class/basedat/jimage.h"
#include "platform/ui/container.h"

namespace basedat {

class jgridcontainerimage : public ui::Container {
public:
    jgridcontainerimage();
    virtual rt::Value backstyle_access();
};

class jgridimage : public jimage {
public:
    jgridimage();
    virtual rt::Value backstyle_access();
};

}  // namespace basedat
