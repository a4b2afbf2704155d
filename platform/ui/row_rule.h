// A row colour rule of a grid column: evaluated for each painted row with the
// record source on that row's record. A rule is a Value: empty for none, an
// expression text, or a RowRule object that code made (kept as a value, so a
// class can save a rule in a property and set it back later).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace ui {

class RowRule : public rt::Object {
public:
    explicit RowRule(std::function<rt::Value()> colour) : colour_(std::move(colour)) {}
    std::vector<std::string> class_chain() const override { return {"rowrule"}; }
    rt::Value colour() const { return colour_(); }

    static rt::Value make(std::function<rt::Value()> colour) {
        return rt::Value(rt::ObjectRef(std::make_shared<RowRule>(std::move(colour))));
    }

private:
    std::function<rt::Value()> colour_;
};

// The colour a rule gives on the current record; nullopt for no rule, a
// failed expression or a result that is not a number.
std::optional<double> rule_colour(const rt::Value& rule);

}  // namespace ui
