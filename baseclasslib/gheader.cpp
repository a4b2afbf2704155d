// The grid header's events.
#include "baseclasslib/gheader.h"

#include <memory>

#include "class/basedat/header_grid.h"

namespace baseclasslib {

namespace {

// Passes a header's clicks on to the grid that holds it. Each handler climbs from header to column
// to grid through grid_of and does nothing more with the grid when that yields null.
constexpr int kCentred = 2;

basedat::HeaderGrid* grid_of(const ui::Header& header) {
    ui::Object* column = header.parent();
    // Null when the header has no column, the column no parent, or the parent is not a HeaderGrid.
    return dynamic_cast<basedat::HeaderGrid*>(column ? column->parent() : nullptr);
}

}  // namespace

gheader::gheader() {
    add_class(kClassName);
    declare(ui::Prop::Alignment, rt::Value(kCentred));
    add_property("nactivate", rt::Value(1));
    add_property("nbackcolororg", rt::Value(0));
}

void gheader::define() {
    ui::define_header_class(kClassName, [] { return std::make_shared<gheader>(); });
}

bool gheader::on_init() {
    set_property("nbackcolororg", get(ui::Prop::BackColor));
    return true;
}

void gheader::on_click() {
    if (auto* grid = grid_of(*this)) grid->sethindex(*this);
    // Called even when no grid was found, so the view's own click handling stays off either way.
    no_default();
}

void gheader::on_right_click() {
    if (auto* grid = grid_of(*this)) grid->ShowMenu();
}

}  // namespace baseclasslib
