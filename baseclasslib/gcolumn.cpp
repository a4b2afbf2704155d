// The grid column's settings.
#include "baseclasslib/gcolumn.h"

#include <memory>

#include "baseclasslib/gheader.h"

namespace baseclasslib {

namespace {

// Sets up the grid column class: its header class, its colours and the properties cordertag and
// nactivate, and registers it with the toolkit. The colour adds up as 255 + 256 * 255 + 65536 *
// 232.
constexpr double kBackColor = 15269887;  // red 255, green 255, blue 232

}  // namespace

gCOLUMN::gCOLUMN() {
    // The static runs gheader::define() once, at the first construction, so the header class named
    // below is known even without define_grid_classes.
    [[maybe_unused]] static const bool header_defined = (gheader::define(), true);
    add_class(kClassName);
    declare(ui::Prop::HeaderClass, rt::Value(gheader::kClassName));
    declare(ui::Prop::BackColor, rt::Value(kBackColor));
    declare(ui::Prop::Sparse, rt::Value(false));
    add_property("cordertag", rt::Value(""));
    add_property("nactivate", rt::Value(1));
}

void define_grid_classes() {
    gheader::define();
    ui::define_column_class(gCOLUMN::kClassName, [] { return std::make_shared<gCOLUMN>(); });
}

}  // namespace baseclasslib
