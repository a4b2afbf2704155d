// The activation pass over an object tree, and its plain variant.
#include "class/basedat/activation.h"

#include <cmath>
#include <cstdint>

#include "class/basedat/object_values.h"
#include "class/basedat/option_group.h"
#include "platform/runtime/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/object.h"

namespace basedat {

namespace {

using ui::Activation;

// Switches the objects of a tree on or off, each by the property its kind calls for. setallstatus
// decodes its bits into a StatusPass, whose visit recurses through members() and hands a value
// down from parent to child; setcontrolenabled runs control_enabled, which recurses with its bits
// unchanged. Both try switch_control first and treat the remaining kinds in a switch of their own.
// The first group of constants holds the bits of an object's nactivate.
constexpr int64_t kTakesPart = 1;
constexpr int64_t kPassesDown = 2;
constexpr int64_t kContainerOnly = 4;
constexpr int64_t kHidesDisabled = 16;
constexpr int64_t kAlwaysEnabled = 32;
// Clears the low eight bits, so that flags never count as levels: 777 (512 + 256 + 8 + 1) leaves
// the mask 768.
constexpr int64_t kLevels = ~int64_t(255);

// Bits of tnenabled. The value 4 has two meanings: StatusPass reads it as kMaskDisables,
// control_enabled as kShowFollows.
constexpr int64_t kEnable = 1;
constexpr int64_t kMaskDisables = 4;
constexpr int64_t kVisibilityFollows = 8;
constexpr int64_t kEveryVisibility = 16;
constexpr int64_t kNoDescent = 2;
constexpr int64_t kShowFollows = 4;

// No value is passed down from above.
constexpr int64_t kNothingPassed = -2;

// Fractions are cut towards zero, so 9.7 counts as 9.
int64_t flag_bits(const rt::Value& v) {
    if (v.is_numeric()) return int64_t(std::trunc(v.as_number()));
    if (v.is_empty() || v.is_null()) return 0;
    rt::raise(rt::Fault(rt::kErrInvalidArgument, rt::standard_message(rt::kErrInvalidArgument)));
    return 0;
}

void assign(ui::Object& o, std::string_view property, bool on) {
    o.set_property(property, rt::Value(on));
}

// Read-only where the object has the setting named, else enabled.
void lock_or_disable(ui::Object& o, std::string_view setting, bool enabled) {
    if (o.has_property(setting))
        assign(o, setting, !enabled);
    else
        assign(o, "Enabled", enabled);
}

// Off when disabled; when enabled the grid's own lAllowCellSelection where it
// holds a logical, else on.
void set_cell_selection(ui::Object& grid, bool enabled) {
    bool on = enabled && logical_of(grid, "lAllowCellSelection").value_or(true);
    assign(grid, ui::Prop::AllowCellSelection.name(), on);
}

// The switches both passes make alike; false for the other kinds.
bool switch_control(ui::Object& o, Activation how, bool enabled) {
    switch (how) {
        case Activation::Enabled:
            assign(o, "Enabled", enabled);
            return true;
        case Activation::ReadOnly:
            assign(o, "ReadOnly", !enabled);
            return true;
        case Activation::ListBox:
            lock_or_disable(o, "ReadOnly", enabled);
            return true;
        case Activation::ComboBox:
            lock_or_disable(o, "lREADONLY", enabled);
            return true;
        default:
            return false;
    }
}

// A Composite is not among these, so a level mask that misses it leaves it untouched.
bool is_container(Activation how) {
    switch (how) {
        case Activation::Container:
        case Activation::OptionGroup:
        case Activation::CommandGroup:
        case Activation::PageFrame:
        case Activation::Grid:
            return true;
        default:
            return false;
    }
}

class StatusPass {
public:
    // With 261 (256 + 4 + 1) the pass enables everything that takes part except objects of level
    // 256. Bit 4 counts only beside a level mask, and bit 16 only beside bit 8: 8 gives kMarked,
    // 24 gives kEvery, 16 alone kUntouched.
    explicit StatusPass(int64_t tnenabled)
        : enable_(tnenabled & kEnable),
          mask_(tnenabled & kLevels),
          mask_disables_(mask_ != 0 && (tnenabled & kMaskDisables)),
          visibility_((tnenabled & kVisibilityFollows)
                          ? ((tnenabled & kEveryVisibility) ? kEvery : kMarked)
                          : kUntouched) {}

    void visit(rt::Object* object, int64_t passed, bool start);

private:
    enum Visibility { kUntouched, kMarked, kEvery };

    void members(ui::Object& o, int64_t passed, bool as_start) {
        for (ui::Object* m : o.walked_members()) visit(m, passed, as_start);
    }

    bool enable_;
    // Must stay declared before mask_disables_, whose initialiser reads it; members are
    // initialised in the order of declaration.
    int64_t mask_;
    bool mask_disables_;
    Visibility visibility_;
};

void StatusPass::visit(rt::Object* object, int64_t passed, bool start) {
    if (!object) return;
    int64_t a = 0;
    bool container_only = false;
    if (object->has_property("nactivate")) {
        rt::Value own = object->get_property("nactivate");
        if (own.is_numeric()) {
            a = int64_t(std::trunc(own.as_number()));
        } else {
            // After the message a stays 0, which lacks kTakesPart, so the object and its members
            // are left alone.
            ui::message_box("naktivate in " + object->name() + " nicht numerisch!");
        }
        container_only = a & kContainerOnly;
        if (!(a & kTakesPart)) {
            // A container-only object without bit 1 still takes part when no value came from
            // above: 4 then becomes 5.
            if (passed != kNothingPassed || !container_only) return;
            a |= kTakesPart;
        }
        // A positive value from above replaces the object's own, unless that has bit 2. An own 259
        // (256 + 2 + 1) hands 257 down, and a member with 513 then counts as 257, no longer as
        // level 512. container_only was read before, so it keeps the object's own setting.
        if (passed > 0 && !(a & kPassesDown))
            a = passed;
        else if (a & kPassesDown)
            passed = a & ~kPassesDown;
    } else {
        a = passed > 0 ? passed : kTakesPart;
    }
    // Bit 32 withstands a disabling pass, but not the mask_disables_ case below.
    bool enabled = enable_ || (a & kAlwaysEnabled);

    auto* o = dynamic_cast<ui::Object*>(object);
    if (!o) return;
    const Activation how = o->traits().activation;
    if (how == Activation::None) return;

    if (mask_ != 0) {
        if (!(a & mask_)) {
            // An object outside the mask stays as it is, but a container is still entered because
            // its members may match. One that is container only has no members to reach, so it
            // goes on only as the start.
            if (!mask_disables_ && (!is_container(how) || (container_only && !start))) return;
        } else if (mask_disables_) {
            enabled = false;
        }
    }

    if (visibility_ == kEvery || (visibility_ == kMarked && (a & kHidesDisabled))) {
        assign(*o, "Visible", enabled);
        // The assign hook may have settled on another value, so the property is read back; a
        // hidden object is not switched and its members are not visited.
        if (!o->visible()) return;
    }

    if (switch_control(*o, how, enabled)) return;
    switch (how) {
        case Activation::Composite:
            assign(*o, "Enabled", enabled);
            break;
        case Activation::OptionGroup:
            if (o->has_property("lenabled")) assign(*o, "lenabled", enabled);
            if (container_only) {
                lock_or_disable(*o, "ReadOnly", enabled);
            } else {
                members(*o, passed, false);
                // The buttons were enabled one by one; those the group keeps
                // disabled are disabled again.
                if (auto* group = dynamic_cast<option_group*>(o); group && enabled)
                    group->apply_cdisabled();
            }
            break;
        case Activation::Container:
        case Activation::CommandGroup:
        case Activation::PageFrame:
            // Either the container itself is switched or its members are visited, never both.
            if (container_only)
                assign(*o, "Enabled", enabled);
            else if (how == Activation::PageFrame)
                members(*o, kNothingPassed, true);  // each page starts afresh
            else
                members(*o, passed, false);
            break;
        case Activation::Grid:
            if (container_only)
                assign(*o, "Enabled", enabled);
            else
                set_cell_selection(*o, enabled);
            break;
        default:
            break;
    }
}

void control_enabled(rt::Object* object, int64_t tnenabled) {
    auto* o = dynamic_cast<ui::Object*>(object);
    if (!o) return;
    const bool enabled = tnenabled & kEnable;
    // Visibility comes before the nactivate test, so even an object that takes no part is shown or
    // hidden.
    if ((tnenabled & kShowFollows) && o->has_property("Visible")) {
        assign(*o, "Visible", enabled);
        if (!o->visible()) return;
    }
    if (o->has_property("nactivate")) {
        rt::Value own = o->get_property("nactivate");
        if (!own.is_numeric() || !(int64_t(std::trunc(own.as_number())) & kTakesPart)) return;
    }
    const Activation how = o->traits().activation;
    if (switch_control(*o, how, enabled)) return;
    switch (how) {
        case Activation::Visibility:
        case Activation::OptionGroup:
        case Activation::CommandGroup:
            assign(*o, "Enabled", enabled);
            break;
        case Activation::PageFrame:
            // Pages are switched directly, without a look at their nactivate, and their contents
            // are not visited.
            for (ui::Object* page : o->walked_members()) assign(*page, "Enabled", enabled);
            break;
        case Activation::Container:
        case Activation::Composite:
            assign(*o, "Enabled", enabled);
            // The bits go down unchanged, so with kShowFollows each member's visibility follows
            // too.
            if (!(tnenabled & kNoDescent))
                for (ui::Object* m : o->controls()) control_enabled(m, tnenabled);
            break;
        case Activation::Grid:
            set_cell_selection(*o, enabled);
            break;
        default:
            break;
    }
}

}  // namespace

// flag_bits runs before the walk, so an invalid argument raises before any object is touched.
void setallstatus(rt::Object* object, const rt::Value& tnenabled) {
    StatusPass(flag_bits(tnenabled)).visit(object, kNothingPassed, true);
}

void setcontrolenabled(rt::Object* object, const rt::Value& tnenabled) {
    control_enabled(object, flag_bits(tnenabled));
}

}  // namespace basedat
