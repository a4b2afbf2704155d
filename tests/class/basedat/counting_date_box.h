// For tests of the date text box: a box that counts its interactive changes.
#pragma once

#include "class/basedat/jtxdatetextbox.h"

namespace test_controls {

class CountingDateBox : public basedat::jtxdatetextbox {
public:
    int changes = 0;

protected:
    void on_interactive_change() override {
        ++changes;
        jtxdatetextbox::on_interactive_change();
    }
};

}  // namespace test_controls
