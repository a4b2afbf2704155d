// What the framework's option groups share: the input controls' protocol
// (Valid with the cancel test, change marking, ischanged, AnyChange), the
// buttons kept disabled by cdisabled whenever the group is enabled, a
// read-only mode that refuses the focus, the mirror lenabled of the enabled
// state that the activation engine sets, and the empty marking judged by
// cunbekannt, cfehlwert and lmarkonlyblank. The setters of the enabled
// state, value, readonly, lenabled and visibility run whenever code assigns
// them; each repaints as its class says.
#pragma once

#include <string>

#include "class/basedat/control_protocol.h"
#include "platform/ui/container.h"

namespace basedat {

struct OptionGroupTraits {
    double norigcolor = 0;
    // While lmarkempty is false: paint norigcolor and noldbackstyle (else
    // leave the colours as they are).
    bool restores_unmarked = true;
    // The reduced group: no setters of the value, lenabled and visibility, a
    // readonly setter that only stores, AnyChange on every programmatic
    // change, and an initialisation that only sets linitdone.
    bool reduced = false;
};

class option_group : public input_control<ui::OptionGroup> {
public:
    void SetEnabled(bool tlEnabled);
    virtual void enabled_assign(const rt::Value& vNewVal);
    virtual void value_assign(const rt::Value& tValue);
    virtual void readonly_assign(const rt::Value& tReadOnly);
    virtual void lenabled_assign(const rt::Value& tlenabled);
    virtual void visible_assign(const rt::Value& tVisible);
    void setbackcolor() override;
    // Disables the buttons that cdisabled names; a number that names no
    // button raises the invalid-subscript error. The activation engine calls
    // it after it has enabled the group's buttons one by one.
    void apply_cdisabled();

protected:
    explicit option_group(OptionGroupTraits traits);

    // Adds the framework button of position n (1 = first), captioned.
    template <class Button>
    Button* add_button(std::string name, int n, std::string_view caption) {
        auto* b = add_object<Button>(std::move(name));
        b->set_caption(caption);
        b->move(5, 5 + 27.0 * (n - 1), 84, 25);
        return b;
    }

    // Paints the resting colours, the empty marking or a colour of its own
    // (opaque).
    void paint_resting() { protocol::paint_empty_marking(*this, input_traits(), false); }
    void paint_marked() { protocol::paint_empty_marking(*this, input_traits(), true); }
    void paint_colour(const rt::Value& colour);
    // The value as the empty marking judges it (lenabled false: not empty).
    bool counts_empty() const;

    bool on_init() override;
    bool on_when() override;
    void on_programmatic_change() override;
    void on_refresh() override;

private:
    void disable_listed();
    OptionGroupTraits group_;
};

}  // namespace basedat
