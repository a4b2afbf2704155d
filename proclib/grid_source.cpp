// The query text is read onto the engine's select and run as that structure;
// nothing of it is run as a command.
#include "proclib/grid_source.h"

#include <algorithm>
#include <memory>
#include <variant>

#include "platform/runtime/error.h"
#include "platform/runtime/setting_override.h"
#include "platform/runtime/variables.h"
#include "platform/table/select_text.h"
#include "platform/table/table.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace proclib {

namespace {

// Swaps the cursor behind a grid while keeping what each column shows. The first step saves the
// columns' sources in a public array and detaches the grid; the old cursor is then closed, the
// query run, and the last step attaches the new cursor and hands the sources back. The two outer
// steps belong together, because the first locks the form's screen and the second unlocks it and
// releases the array.
constexpr const char* kSaved = "gaGrdSrcChng";

void lock(ui::Form* form, bool on) {
    if (form) form->set(ui::Prop::LockScreen, rt::Value(on));
}

// Runs the query with overwriting unconfirmed; its errors are raised.
void run_query(const std::string& text) {
    const rt::SettingOverride unconfirmed(rt::settings(), &rt::Settings::safety, false);
    auto query = table::parse_select(text);
    // Parsing yields either a query or a fault; the fault is raised in place of running anything.
    if (auto* q = std::get_if<table::SelectQuery>(&query))
        table::select(table::Session::current(), *q);
    else
        rt::raise(std::get<rt::Fault>(query));
}

}  // namespace

void BeforeGridSrcChng(ui::Object& togrid, ui::Form* toform) {
    lock(toform, true);
    auto* grid = dynamic_cast<ui::Grid*>(&togrid);
    const std::vector<ui::Column*> columns = grid ? grid->columns() : std::vector<ui::Column*>{};
    // At least one element is made, so that element 1 can be read later even for a grid without
    // columns.
    auto saved = std::make_shared<rt::Array>(std::max<size_t>(1, columns.size()));
    saved->at(1) = rt::Value("");
    for (size_t i = 0; i < columns.size(); ++i)
        saved->at(i + 1) = rt::Value(columns[i]->text(ui::Prop::ControlSource));
    rt::variables().release(kSaved);
    rt::variables().declare_public(kSaved, rt::Value(saved));
    // Comes after the saving, so that nothing this does to the columns can reach the saved
    // sources.
    togrid.set(ui::Prop::RecordSource, rt::Value(""));
}

bool AfterGridSrcChng(ui::Object& togrid, ui::Form* toform, const std::string& tccursor) {
    const std::optional<rt::Value> held = rt::variables().get(kSaved);
    // Released before the cursor test, so the variable is gone on both ways out; the value read
    // above is used from here on.
    rt::variables().release(kSaved);
    if (!table::Session::current().area_of(tccursor)) {
        lock(toform, false);
        return false;
    }
    togrid.set(ui::Prop::RecordSource, rt::Value(tccursor));
    auto* grid = dynamic_cast<ui::Grid*>(&togrid);
    const rt::ArrayRef saved = held && held->kind() == rt::Kind::Array ? held->as_array() : nullptr;
    // An empty first element means no columns or a first column without a source; no column is
    // then touched.
    if (grid && saved && !(saved->at(1).is_text() && saved->at(1).as_text().empty())) {
        const std::vector<ui::Column*> columns = grid->columns();
        // Bounded by both counts, because the grid may have a different number of columns once the
        // new source is set.
        for (size_t i = 0; i < columns.size() && i < saved->count(); ++i)
            columns[i]->set(ui::Prop::ControlSource, saved->at(i + 1));
        grid->refresh();
    }
    lock(toform, false);
    return true;
}

bool jChngGridSource(ui::Object* togrid, const std::string& tcselect) {
    // A null pointer fails this cast too and raises the same error.
    if (!dynamic_cast<ui::Grid*>(togrid)) {
        rt::raise(rt::Fault(rt::kErrUserDefined, "Parameter is not a Grid"));
        return false;
    }
    // Must be read before the grid is detached, which clears it. The query has to create its
    // cursor under this same alias.
    const std::string alias = togrid->text(ui::Prop::RecordSource);
    ui::Form* form = togrid->form();
    BeforeGridSrcChng(*togrid, form);
    table::Session& session = table::Session::current();
    if (const int area = alias.empty() ? 0 : session.area_of(alias)) session.close(area);
    run_query(tcselect);
    return AfterGridSrcChng(*togrid, form, alias);
}

}  // namespace proclib
