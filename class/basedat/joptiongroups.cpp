// The option groups' settings and the value colouring.
#include "class/basedat/joptiongroups.h"

#include "class/basedat/joptionbutton.h"

namespace basedat {

namespace {

constexpr double kWhite = 16777215;
constexpr double kLightGreen = 8454016;  // red 128, green 255, blue 128
// Colour numbers are red + 256 * green + 65536 * blue, so 65535 is red and green at 255 without
// blue.
constexpr double kYellow = 65535;
constexpr int kGraphical = 1;

}  // namespace

joptiongroup::joptiongroup() : option_group(OptionGroupTraits{.restores_unmarked = false}) {
    add_class("joptiongroup");
}

joptiongrp::joptiongrp() : option_group(OptionGroupTraits{}) {
    add_class("joptiongrp");
}

joptiongroupbas::joptiongroupbas() : option_group(OptionGroupTraits{.reduced = true}) {
    add_class("joptiongroupbas");
}

joptiongrpn::joptiongrpn() : option_group(OptionGroupTraits{.norigcolor = kWhite}) {
    add_class("joptiongrpn");
    make_buttons({"Option1", "Option2"});
}

// Setting the count to 0 first drops the buttons already there, so a subclass constructor can call
// this again and replace the two that joptiongrpn made.
void joptiongrpn::make_buttons(std::initializer_list<std::string_view> captions) {
    set(ui::Prop::ButtonCount, rt::Value(0));
    int n = 0;
    for (std::string_view caption : captions) {
        ++n;
        std::string name = (n == 3 ? "Joptionbutton" : "joptionbutton") + std::to_string(n);
        add_button<joptionbutton>(std::move(name), n, caption);
    }
}

joptiongrpgraph::joptiongrpgraph() {
    add_class("joptiongrpgraph");
    static constexpr std::string_view kPictures[][2] = {
        {"..\\bmps\\buttonyeshell.bmp", "..\\bmps\\buttonyes.bmp"},
        {"..\\bmps\\buttonnohell.bmp", "..\\bmps\\buttonno.bmp"},
    };
    auto all = buttons();
    // kPictures has pairs for two buttons and i indexes it unchecked, so the number of captions in
    // the joptiongrpn constructor must not exceed its rows.
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->set_caption("");
        all[i]->set(ui::Prop::Style, rt::Value(kGraphical));
        all[i]->set(ui::Prop::Picture, rt::Value(kPictures[i][0]));
        all[i]->set(ui::Prop::DownPicture, rt::Value(kPictures[i][1]));
    }
}

value_coloured_group::value_coloured_group(double ncolor1) {
    make_buttons({"Ja", "Nein", "Ja!"});
    set_property("lmarkempty", rt::Value(true));
    set_property("lmarkchange", rt::Value(true));
    add_property("lmarkval", rt::Value(true));
    add_property("ncolor1", rt::Value(ncolor1));
    add_property("ncolor2", rt::Value(kYellow));
}

// Values 1 and 3 take their own colours before any empty test; with
// lmarkempty false only they are coloured.
void value_coloured_group::setbackcolor() {
    // Before linitdone nothing is painted, so calls during the set-up leave the colours alone.
    if (!flag("linitdone")) return;
    const bool mark_empty = flag("lmarkempty");
    const bool mark_values = flag("lmarkval");
    if (!flag("lenabled") || (!mark_empty && !mark_values)) return paint_resting();
    const rt::Value v = value();
    // The type and null tests come before as_number. Value 1 takes ncolor1 and 3 takes ncolor2; 2
    // falls through to the empty test, as do 1 and 3 while lmarkval is false.
    if (mark_values && v.is_numeric() && !v.is_null()) {
        if (v.as_number() == 1) return paint_colour(get_property("ncolor1"));
        if (v.as_number() == 3) return paint_colour(get_property("ncolor2"));
    }
    if (mark_empty && counts_empty()) return paint_marked();
    paint_resting();
}

joptiongrpgba::joptiongrpgba() : value_coloured_group(kLightGreen) {
    add_class("joptiongrpgba");
}

joptgbatest::joptgbatest() : value_coloured_group(kYellow) {
    add_class("joptgbatest");
    // The buttons exist by now, since the base constructor made them; a later make_buttons call
    // would replace them and lose these values.
    for (ui::Object* button : buttons()) button->set_value(rt::Value(0));
}

}  // namespace basedat
