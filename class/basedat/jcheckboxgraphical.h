// jcheckboxgraphical: a jcheckbox drawn as a push button that stays down while
// its value is set, 23 by 23 pixels, without caption or automatic sizing.
#pragma once

#include "class/basedat/jcheckbox.h"

namespace basedat {

class jcheckboxgraphical : public jcheckbox {
public:
    jcheckboxgraphical();
};

}  // namespace basedat
