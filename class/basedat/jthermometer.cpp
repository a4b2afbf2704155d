// The progress bar: its layout, its update and its self-running steps.
#include "class/basedat/jthermometer.h"

#include "class/basedat/object_values.h"
#include "class/basedat/progress_display.h"
#include "platform/ui/timer.h"

namespace basedat {

namespace {

// Shows a percentage as a bar and a label, and can advance it by itself. Every change runs through
// update, which stores nval and redraws; the timer calls autostep, which works out the next value
// from nval and hands it to update.
constexpr double kFull = 100;

// Steps the bar that holds it; off while the step runs.
class StepTimer : public jtimer {
protected:
    // Only a running timer ticks, so switching it on again here never starts one that Init left
    // off.
    void on_timer() override {
        set_enabled(false);
        if (auto* bar = dynamic_cast<jthermometer*>(parent())) bar->autostep();
        set_enabled(true);
    }
};

}  // namespace

jthermometer::jthermometer() {
    add_class("jthermometer");
    add_property("nval", rt::Value(0));
    add_property("lshowfortschritt", rt::Value(true));
    add_property("lautoinc", rt::Value(false));
    add_property("nautostepintervall", rt::Value(500));
    add_property("nautostepval", rt::Value(1));
    declare(ui::Prop::Width, rt::Value(250.0));
    declare(ui::Prop::Height, rt::Value(22.0));
    const ProgressShapes shapes = add_progress_shapes(*this, 0, 0, 204, 22);
    Jshape1 = shapes.frame;
    Jshape2 = shapes.bar;
    Jlabel1 = add_percent_label(*this, 210, 3);
    Jtimer1 = add_object<StepTimer>("Jtimer1");
}

void jthermometer::update(double tperzent) {
    run_method("update", [&] {
        set_property("nval", rt::Value(tperzent));
        show_percent(*Jshape1, *Jshape2, *Jlabel1, tperzent);
    });
}

void jthermometer::autostep() {
    run_method("autostep", [&] {
        // The value 100 itself is still shown: in steps of 30 the bar goes 0, 30, 60, 90 and then,
        // as 120 is past 100, to 0.
        double next =
            number_of(*this, "nval").value_or(0) + number_of(*this, "nautostepval").value_or(0);
        if (next > kFull) next = 0;
        update(next);
    });
}

bool jthermometer::on_init() {
    bool ok = jcontainer::on_init();
    Jlabel1->set_visible(flag_of(*this, "lshowfortschritt"));
    update(0);
    if (flag_of(*this, "lautoinc")) {
        // The interval is read once here, so a later change of nautostepintervall does not reach
        // the timer.
        Jtimer1->set(ui::Prop::Interval, get_property("nautostepintervall"));
        Jtimer1->set_enabled(true);
    }
    return ok;
}

}  // namespace basedat
