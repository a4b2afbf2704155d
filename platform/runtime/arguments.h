// The arguments of one procedure call, as the called code sees them.
//
// count() is how many the caller passed (PCOUNT()); a parameter past the count
// was omitted and reads as .F., as the language gives it. An argument passed by
// reference names a variable of the run time's store: what the procedure sets
// there is written back to that variable when the call returns, so the
// caller's variable takes the value (a buffer filled for the caller).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace rt {

class Arguments {
public:
    Arguments() = default;
    explicit Arguments(std::vector<Value> by_value);

    void add(Value v);
    void add_reference(std::string_view variable, Value current);

    size_t count() const { return items_.size(); }
    bool passed(size_t i) const { return i < items_.size(); }
    bool by_reference(size_t i) const { return passed(i) && !items_[i].variable.empty(); }
    const Value& operator[](size_t i) const;

    // Sets a passed argument (i < count(); out_of_range otherwise).
    void set(size_t i, Value v);

    // Writes every reference argument that was set to its variable.
    void write_back() const;

    // The arguments from the first-th on, references kept: a procedure that
    // hands the rest of its call on (a launcher after its class name).
    Arguments from(size_t first) const;

private:
    struct Item {
        Value value;
        std::string variable;  // empty: passed by value
        bool set = false;
    };
    std::vector<Item> items_;
};

}  // namespace rt
