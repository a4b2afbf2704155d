// The control table: one row per object of the form with its container path,
// tab index and data source, as a diagnostic aid.
#include <filesystem>
#include <vector>

#include "class/basedat/jform.h"
#include "class/basedat/object_values.h"
#include "platform/runtime/error.h"
#include "platform/runtime/setting_override.h"
#include "platform/table/session.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace basedat {

namespace {

// Asks for a file, opens it as a table and fills it by a walk over the form's object tree.
// writecontrols holds the sequence: path, alias from the file's stem, create or append, walk,
// close. readcontrols calls itself for the members of each object and finds the table again
// through the alias, so the area has to stay open until the outermost call returns.
constexpr int kYesNo = 4;
constexpr int kYes = 6;

const std::vector<table::FieldSpec>& control_fields() {
    static const std::vector<table::FieldSpec> fields{
        {.name = "controll", .type = 'C', .width = 100},
        {.name = "hirarchie", .type = 'C', .width = 80},
        {.name = "tabnr", .type = 'I'},
        {.name = "source", .type = 'C', .width = 20},
    };
    return fields;
}

// Creates the table with its index tag, or opens it to add to its rows; the
// area, 0 when that failed.
int open_control_table(const std::string& path, const std::string& alias, bool fresh) {
    table::Session& session = table::Session::current();
    if (!fresh) {
        table::UseRequest use;
        use.path = path;
        use.alias = alias;
        use.area = 0;
        return session.use(use);
    }
    rt::SettingOverride no_confirmation(session.settings(), &rt::Settings::safety, false);
    // Covers the create and the indexing below, which run with the safety setting off until the
    // function returns.
    int area = session.create(path, alias, control_fields(), 0);
    if (area) {
        table::IndexRequest index;
        // STR pads the tab index to ten places, so within one container 2 sorts before 10 although
        // the key is text.
        index.expression = "hirarchie+STR(tabnr,10)";
        index.tag = "controls";
        session.table(area)->index_on(index);
    }
    return area;
}

bool has_controls(const ui::Object& o) {
    return o.traits().members == ui::Members::Controls;
}

}  // namespace

void jform::writecontrols() {
    std::string path = ui::put_file(
        {.prompt = "Ausgabe Controls", .file_name = "controls.dbf", .extension = "dbf"});
    if (path.empty()) return;
    std::string alias = std::filesystem::path(path).stem().string();
    // A missing file is fresh without a question; for an existing one, any answer but Yes adds to
    // its rows.
    bool fresh = !std::filesystem::exists(path) ||
                 ui::message_box("Neue Datei?", kYesNo, "Controls") == kYes;
    int area = open_control_table(path, alias, fresh);
    if (!area) return;
    readcontrols(*this, "", alias);
    table::Session::current().close(area);
}

// Writes the object's row before those of its members. The form starts with an empty path, so in a
// form f with a page p, p gets the hirarchie ".f" and the controll ".f.p".
void jform::readcontrols(ui::Object& object, const std::string& path, const std::string& alias) {
    int tabnr = object.has(ui::Prop::TabIndex) ? object.tab_index() : 0;
    std::string source =
        object.has(ui::Prop::ControlSource) ? object.text(ui::Prop::ControlSource) : std::string();
    // Read from the form, not from the visited object. Level 3 writes every visited object, level
    // 2 adds those without a Controls collection, and other levels keep to objects with a control
    // source.
    int level = int(number_of(*this, "nwritecontrols").value_or(0));
    bool row = !source.empty() || (level == 2 && !has_controls(object)) || level == 3;
    table::Session& session = table::Session::current();
    if (row) {
        int area = session.area_of(alias);
        table::Table* t = area ? session.table(area) : nullptr;
        if (!t) rt::raise(rt::Fault(rt::kErrAliasNotFound, "", alias));
        if (t && t->append_blank()) {
            t->replace("controll", rt::Value(path + "." + object.name()));
            t->replace("hirarchie", rt::Value(path));
            t->replace("tabnr", rt::Value(tabnr));
            t->replace("source", rt::Value(source));
        }
    }
    for (ui::Object* child : object.walked_members())
        readcontrols(*child, path + "." + object.name(), alias);
}

}  // namespace basedat
