// Changing a grid's record source to a cursor queried anew, keeping the
// columns' data sources.
//
// The query is run as given: it is the caller's own text, never to be built
// from what a user typed.
#pragma once

#include <string>

#include "platform/runtime/value.h"

namespace ui {
class Object;
class Form;
}  // namespace ui

namespace proclib {

// Closes the grid's alias and runs tcselect (a select into a cursor of that
// alias, files overwritten without asking meanwhile), then shows the cursor
// in the grid with each column's data source as before. Raises "Parameter is
// not a Grid" (1098) and gives false for an object that is no grid; false too
// when the query made no cursor of the alias: the grid keeps no source then.
bool jChngGridSource(ui::Object* togrid, const std::string& tcselect);

// The form stops repainting, the public gaGrdSrcChng receives each column's
// data source in column order (one empty element for a grid without
// columns) and the grid's record source is cleared.
void BeforeGridSrcChng(ui::Object& togrid, ui::Form* toform);

// False when no cursor tccursor is open; otherwise the grid shows it, the
// columns take their saved sources again (unless the first saved one is
// empty). Either way gaGrdSrcChng is released and the form repaints.
bool AfterGridSrcChng(ui::Object& togrid, ui::Form* toform, const std::string& tccursor);

}  // namespace proclib
