// Ordering the browsed table by a header's column: an existing tag, an open
// index whose key is the field, or a temporary index built into a file the
// grid names; then the underlines, the form's caption and p_indexexpr, and
// the record that was current made current again.
#include <optional>
#include <string>
#include <vector>

#include "baseclasslib/browser_grid.h"
#include "baseclasslib/sgridhdr.h"
#include "class/basedat/object_values.h"
#include "platform/expr/expr.h"
#include "platform/runtime/blanks.h"
#include "platform/table/session.h"
#include "platform/table/table_environment.h"
#include "platform/ui/form.h"
#include "platform/ui/table_source.h"
#include "platform/ui/wait_window.h"
#include "proclib/message_box.h"
#include "proclib/wait_window.h"

namespace baseclasslib {

namespace {

// Makes a header's column the order of the table its grid browses. DblClick selects the work area
// named by the grid's RecordSource, lets Ordering decide, and carries out the NewOrder it returns:
// set_order for an existing name, index_on for an expression. Ordering shows its own questions and
// refusals, so a nullopt needs no further message from DblClick. After a success the key is read
// back from the table and kept in p_indexexpr, where the header's menu looks it up.
constexpr uint32_t kRecordsWithoutQuestion = 50000;
constexpr int kOpenIndexesExamined = 100;
constexpr int kYes = 6;
constexpr int kSystemModal = 4096;
// 4096 for system modal plus 36 for the question icon with Yes and No buttons.
constexpr int kYesNoQuestionSystemModal = 4132;
constexpr int kBoxTimeout = 20000;
constexpr int kNoticeSeconds = 2;
constexpr int kErrUnknownMember = 1925;

// The tag of aindex's first column that is the field's own (trimmed, case-blind).
std::optional<std::string> field_tag(const ui::Object& grid, const std::string& field) {
    const rt::Value list = grid.get_property("aindex");
    const rt::ArrayRef names = list.kind() == rt::Kind::Array ? list.as_array() : nullptr;
    if (!names) return std::nullopt;
    for (size_t row = 1; row <= names->rows(); ++row) {
        // Rows count from 1; a one-dimensional array holds the names directly, a two-dimensional
        // one in its first column.
        const rt::Value& name = names->two_dimensional() ? names->at(row, 1) : names->at(row);
        // This compares the tag's name with the field, while by_column compares key expressions.
        // The field must already be in key_text form, and the tag is returned in its own spelling.
        if (name.is_text() && key_text(name.as_text()) == field)
            return std::string(rt::trim_blanks(name.as_text()));
    }
    return std::nullopt;
}

// Empty both when no order is set and when the order's name is not among the table's tags.
std::string key_of_order(const table::Table& t) {
    const std::string tag = t.order();
    if (tag.empty()) return {};
    for (const table::TagInfo& info : t.tags())
        if (info.name == tag) return info.key_expression;
    return {};
}

std::string type_of(const std::string& expression) {
    // Names in the expression are resolved through the current session, so the browsed table has
    // to be selected first, as DblClick does.
    table::TableEnvironment env(table::Session::current());
    return expr::type_of(expression, env);
}

bool confirmed(table::Table& t, std::string_view second_line) {
    const uint32_t count = t.record_count();
    // 50,000 records pass without a question, 50,001 ask. Any answer but 6 counts as a no.
    if (count <= kRecordsWithoutQuestion) return true;
    const std::string text = "Die Tabelle enthält " + std::to_string(count) + " Datensätze \r" +
                             std::string(second_line) +
                             "\rIndizierung wird einige Sekunden dauern.\rTrotzdem weiter?";
    return proclib::jMESSAGEBOX(rt::Value(text), rt::Value(kYesNoQuestionSystemModal),
                                rt::Value("Index-Erstellung"), rt::Value(kBoxTimeout)) == kYes;
}

void refuse(const std::string& text, const char* title) {
    proclib::jMESSAGEBOX(rt::Value(text), rt::Value(kSystemModal), rt::Value(title),
                         rt::Value(kBoxTimeout));
}

void notice(const char* text) {
    proclib::jWAIT(rt::Value(text), rt::Value(kNoticeSeconds), rt::Value(true));
}

// The order the double click makes: an existing tag or open index, or a
// temporary index on an expression into the file the grid named.
struct NewOrder {
    std::string tag{};         // an existing one
    std::string expression{};  // a temporary one
    // Changes only the wording of the wait window, not how the index is built.
    bool compound = false;
};

// Step by step as the header's double click orders the table; nullopt when the
// order stays.
class Ordering {
public:
    Ordering(table::Table& t, ui::Object& grid, const std::string& field, char type)
        : t_(t), field_(field), type_(type) {
        // A tag named like the field spares asking the grid for a temporary file. Without one the
        // name is fetched here, before by_column or added_to_order has decided whether an index is
        // built at all.
        tag_ = field_tag(grid, field);
        if (tag_) return;
        if (auto* names = dynamic_cast<BrowserGrid*>(&grid))
            file_ = names->g_tempfl("CREATE", ".idx");
        else
            rt::raise(rt::Fault(kErrUnknownMember, "Unknown member G_TEMPFL.", "g_tempfl"));
    }

    // The temporary index file; empty when the grid named none.
    const std::string& file() const { return file_; }

    // Tries the cheapest way first: the tag found by the constructor, then an open index with the
    // same key, and only then a new temporary index, which may need the user's consent.
    std::optional<NewOrder> by_column() {
        if (tag_) return NewOrder{.tag = *tag_};
        const std::vector<table::TagInfo> open = t_.tags();
        // With 130 open indexes only the first 100 are compared. Reaching the limit without a
        // match also rules out a temporary index, so a table with 100 or more never gets one here.
        const int examined = std::min<int>(int(open.size()), kOpenIndexesExamined);
        for (int i = 0; i < examined; ++i) {
            const table::TagInfo& index = open[size_t(i)];
            if (key_text(index.key_expression) != field_) continue;
            proclib::jWAIT(rt::Value("Reihenfolge " + index.name + "..."));
            ui::clear_wait_window();
            return NewOrder{.tag = index.name};
        }
        // A hundred keys and none the field's: the order stays.
        if (examined == kOpenIndexesExamined) return std::nullopt;
        // Tested only now because the type matters just for building an index; an existing order
        // was already returned above.
        if (type_ == 'M' || type_ == 'G') {
            proclib::jMESSAGEBOX(rt::Value("Indizierung von Memo/General-Feldern nicht erlaubt."),
                                 rt::Value(kSystemModal), rt::Value("Index-fehler"),
                                 rt::Value(kBoxTimeout));
            return std::nullopt;
        }
        if (!confirmed(t_, "und die gewählte Spalte hat keinen Index.")) return std::nullopt;
        return NewOrder{.expression = field_};
    }

    // Extends the key of the order now in force. The checks run from cheap to costly, and the
    // question about a large table comes last, so nobody confirms an index that would then be
    // refused.
    std::optional<NewOrder> added_to_order() {
        const std::string key = key_of_order(t_);
        const std::string upper_key = key_text(key);
        if (upper_key == field_) {
            notice("Spalte schon indiziert.");
            return std::nullopt;
        }
        const size_t plus = upper_key.rfind('+');
        // Only the term after the last plus is tested: in NAME+CITY the plus is at 4, the rest is
        // CITY, and adding CITY again is turned down.
        if (plus != std::string::npos && key_text(upper_key.substr(plus + 1)) == field_) {
            notice("This column was just added to the index.");
            return std::nullopt;
        }
        constexpr const char* kTitle = "Compound Index Creation Error";
        if (type_ == 'M') {
            refuse("Indizierung von Memo-Feldern nicht erlaubt.", kTitle);
            return std::nullopt;
        }
        if (type_ == 'G') {
            refuse("Indizierung von General-Feldern nicht erlaubt.", kTitle);
            return std::nullopt;
        }
        // The new key joins both parts with a plus, so they have to be of one type.
        if (type_of(field_) != type_of(key)) {
            refuse("Unable to Index on Dissimilar Field Types.", kTitle);
            return std::nullopt;
        }
        if (!confirmed(t_, "and the column that you've selected has no structural index."))
            return std::nullopt;
        // The present key keeps its own spelling, since upper_key served only the comparisons: key
        // name and field CITY give name+CITY.
        return NewOrder{.expression = key + "+" + field_, .compound = true};
    }

private:
    // Held by reference, so an Ordering must not outlive the open table.
    table::Table& t_;
    // In key_text form, as the comparisons with tags and keys expect.
    std::string field_;
    char type_;
    std::optional<std::string> tag_;
    std::string file_;
};

// Takes the underline from every other column's header.
void underline_only(const ui::Object& grid, const std::string& field) {
    const int count = int(grid.number(ui::Prop::ColumnCount));
    for (int n = 1; n <= count; ++n) {
        // Columns are looked up by name from gCOLUMN1 to the column count; a missing member or one
        // that is not a column is skipped.
        auto* column = dynamic_cast<ui::Column*>(grid.member("gCOLUMN" + std::to_string(n)));
        ui::Header* header = column ? column->header() : nullptr;
        if (header && header->logical(ui::Prop::FontUnderline) &&
            key_text(header->caption()) != field)
            header->set(ui::Prop::FontUnderline, rt::Value(false));
    }
}

}  // namespace

void SGridHdr::DblClick(const rt::Value& mode) {
    // A text other than the two known modes matches neither branch below and leaves the order as
    // it is.
    const std::string how = mode.is_text() ? key_text(mode.as_text()) : std::string("SGL");
    auto* column = parent();
    ui::Object* grid = column ? column->parent() : nullptr;
    if (!grid) return;
    table::Session& session = table::Session::current();
    // Later steps work on the selected area: type_of evaluates in the current session and the
    // caption shows its alias.
    if (!session.select(std::string(rt::trim_blanks(grid->text(ui::Prop::RecordSource))))) return;
    table::Table* t = session.require();
    if (!t) return;
    const std::string field = key_text(caption());
    // The key comes from the header's caption, the type from the source the column shows.
    Ordering ordering(*t, *grid, field, field_type(shown_source(*column)));
    // Taken before the order changes, because building an index or setting an order can move the
    // record pointer.
    const ui::PointerPlace place = ui::place_of(*t);

    std::optional<NewOrder> order;
    if (how == "ADD_TO_INDEX")
        order = ordering.added_to_order();
    else if (how == "SGL")
        order = ordering.by_column();
    if (order) {
        set(ui::Prop::FontUnderline, rt::Value(true));
        bool ordered = true;
        if (order->tag.empty()) {
            proclib::jWAIT(rt::Value(order->compound ? "Erstelle temporären Compound Index..."
                                                     : "Erstelle temporären Index..."));
            table::IndexRequest request;
            request.expression = order->expression;
            request.idx_path = ordering.file();
            // An empty path counts as a failure without index_on being called, so caption and
            // p_indexexpr keep the old order.
            ordered = !request.idx_path.empty() && t->index_on(request);
            ui::clear_wait_window();
        } else {
            ordered = t->set_order(order->tag);
        }
        if (ordered) {
            underline_only(*grid, field);
            // Asked of the table after the change, so caption and p_indexexpr hold the key
            // actually in force, also when an existing tag was chosen by name.
            const std::string key = key_of_order(*t);
            if (ui::Form* owner = form()) {
                // The star marks a temporary index: a new one on NAME ends the caption with
                // [Order: NAME*], an existing tag with [Order: NAME].
                owner->set_caption(basedat::text_of(*owner, "ccaption") +
                                   " Tabelle: " + session.alias() + "       [Order: " + key +
                                   (order->tag.empty() ? "*" : "") + "]");
                owner->set_property("p_indexexpr", rt::Value(key));
            }
            grid->refresh();
        }
        // Runs after a failed attempt too, since that may also have moved the pointer.
        ui::put_back(*t, place);
    }
    ui::clear_wait_window();
}

}  // namespace baseclasslib
