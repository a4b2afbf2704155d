// jformset: a form set holding one framework form, Jform1, made with the set;
// the form keeps its resizer member under its usual name, Jresizer.
#pragma once

#include "class/basedat/jform.h"
#include "platform/ui/form_set.h"

namespace basedat {

class jformset : public ui::FormSet {
public:
    jformset();

    jform* Jform1() const;
};

}  // namespace basedat
