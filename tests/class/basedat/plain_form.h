// A framework form for tests: named, left where it is and not sized on open.
#pragma once

#include <string>

#include "class/basedat/jform.h"

namespace test_forms {

class PlainForm : public basedat::jform {
public:
    explicit PlainForm(const std::string& name) {
        set_name(name);
        set(ui::Prop::AutoCenter, rt::Value(false));
        set_property("lresizeform", rt::Value(false));
    }
};

}  // namespace test_forms
