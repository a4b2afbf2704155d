// The framework's option groups, all of two buttons and value 0 at the start:
//
// joptiongroup     plain buttons; while lmarkempty is false it leaves the
//                  colours as they are.
// joptiongrp       plain buttons Option1 and Option2; while lmarkempty is
//                  false it paints norigcolor and noldbackstyle.
// joptiongroupbas  the reduced copy of joptiongrp (option_group.h).
// joptiongrpn      as joptiongrp, with the framework buttons joptionbutton1
//                  and joptionbutton2 and norigcolor white.
// joptiongrpgraph  a joptiongrpn of two picture buttons, yes and no.
// joptiongrpgba    a joptiongrpn of three buttons "Ja", "Nein", "Ja!" that
//                  colours the values 1 (ncolor1) and 3 (ncolor2) while lmarkval
//                  is true, marking empty values and changes.
// joptgbatest      the same with both value colours yellow and each button's
//                  own value 0.
#pragma once

#include "class/basedat/option_group.h"

namespace basedat {

class joptiongroup : public option_group {
public:
    joptiongroup();
};

class joptiongrp : public option_group {
public:
    joptiongrp();
};

class joptiongroupbas : public option_group {
public:
    joptiongroupbas();
};

class joptiongrpn : public option_group {
public:
    joptiongrpn();

protected:
    // The framework buttons named joptionbutton1.. (the third one
    // Joptionbutton3), one per caption.
    void make_buttons(std::initializer_list<std::string_view> captions);
};

class joptiongrpgraph : public joptiongrpn {
public:
    joptiongrpgraph();
};

// The value colouring of joptiongrpgba and joptgbatest.
class value_coloured_group : public joptiongrpn {
public:
    void setbackcolor() override;

protected:
    explicit value_coloured_group(double ncolor1);
};

class joptiongrpgba : public value_coloured_group {
public:
    joptiongrpgba();
};

class joptgbatest : public value_coloured_group {
public:
    joptgbatest();
};

}  // namespace basedat
