// jthermometer: a progress bar that sits in a form as a container: a frame,
// a bar whose width shows the percentage, and the percentage label (hidden
// while lshowfortschritt is false). With lautoinc it runs by itself: every
// nautostepintervall milliseconds its timer adds nautostepval, and past 100
// it starts again at 0, for as long as the container lives. The timer is off
// while a step runs, so a slow step never overlaps the next tick.
#pragma once

#include "class/basedat/jcontainer.h"
#include "class/basedat/jlabel.h"
#include "class/basedat/jshape.h"
#include "class/basedat/jtimer.h"

namespace basedat {

class jthermometer : public jcontainer {
public:
    jthermometer();

    jshape* Jshape1;
    jshape* Jshape2;
    jlabel* Jlabel1;
    jtimer* Jtimer1;

    // tperzent: 0 to 100.
    void update(double tperzent);
    void autostep();

protected:
    bool on_init() override;
};

}  // namespace basedat
