// jfrmthermometer: a small progress form without a title bar, shown modeless
// and always on top in the current top-level form while a long task runs. It
// keeps its designed size. Application code reaches it through the global
// variable othermometer, which holds the progress form made last: a new one
// takes the variable from the one before, which then closes unless other code
// still holds it. update() shows a percentage; Release sets othermometer to
// null and releases the form; its Destroy removes othermometer and leaves out
// the form base class's own destroy steps.
#pragma once

#include <string>
#include <string_view>

#include "class/basedat/jform.h"
#include "class/basedat/jlabel.h"
#include "class/basedat/jshape.h"

namespace basedat {

class jfrmthermometer : public jform {
public:
    // ttitle: the title line; empty keeps "Test".
    explicit jfrmthermometer(std::string_view ttitle = {});

    jshape* Jshape1;
    jshape* Jshape2;
    jlabel* Text;
    jlabel* Jlabel1;

    // tperzent: 0 to 100.
    void update(double tperzent);
    void release() override;

protected:
    void on_destroy() override;
    bool on_init() override;

private:
    std::string ttitle_;
};

}  // namespace basedat
