// Opening a memo field from the browser's grid.
#include "baseclasslib/sgtextbox.h"

#include <memory>
#include <optional>
#include <string>

#include "baseclasslib/browser_grid.h"
#include "baseclasslib/jbrwsmemo.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/ui/binding.h"
#include "platform/ui/form.h"

namespace baseclasslib {

namespace {

// Opens the memo behind a grid cell in the editor that suits its text. Key press and double click
// meet in on_dbl_click, which reads the source and picks the RTF editor or the plain memo window.
// The RTF path exchanges text and a changed flag with the editor through private variables and
// writes back only when the flag is set.
constexpr int kOpenMemo = 31;  // Ctrl+PgUp
constexpr int kModal = 1;
constexpr std::string_view kRtfEditor = "j_rtfform";

bool is_rtf(const rt::Value& v) {
    // Only the first five characters count, in upper case, so a text starting with {\rtf1 matches.
    return v.is_text() && rt::upper(rt::substr(v.as_text(), 0, 5)) == "{\\RTF";
}

// The host's editor, made through the registry with the name of the variable
// that holds the text, the control source and the grid's read-only flag.
void edit_rtf(const ui::Object& box, const std::string& source, const rt::Value& text,
              bool read_only) {
    // The editor gets the variable's name, not its text, so this frame must live until the result
    // has been read back below.
    rt::PrivateFrame frame;
    frame.declare("pcrtfcontent", text);
    frame.declare("plrtfchanged", rt::Value(false));
    rt::Arguments args({rt::Value("pcrtfcontent"), rt::Value(source), rt::Value(read_only)});
    const std::optional<rt::Value> made = rt::procedures().call(kRtfEditor, args);
    if (!made) {
        rt::raise(rt::Fault(rt::kErrClassNotFound, "Class definition J_RTFFORM is not found.",
                            std::string(kRtfEditor)));
        return;
    }
    auto* editor = made->kind() == rt::Kind::Object
                       ? dynamic_cast<ui::Form*>(made->as_object().get())
                       : nullptr;
    if (!editor) return;
    editor->show(kModal);
    // Read after the modal show returns; a value that is missing or not logical counts as
    // unchanged and nothing is written.
    const rt::Value changed = rt::variables().get("plrtfchanged").value_or(rt::Value(false));
    if (changed.kind() == rt::Kind::Logical && changed.as_logical())
        ui::write_source(box, source, rt::variables().get("pcrtfcontent").value_or(text));
}

}  // namespace

SGTextBox::SGTextBox() {
    add_class(kClassName);
}

void SGTextBox::on_key_press(int code, int shift) {
    if (code == kOpenMemo) {
        const char type = field_type(shown_source(*this));
        // A general field passes here too, but on_dbl_click returns for every type except M.
        if (type == 'M' || type == 'G') dbl_click();
    }
    ui::TextBox::on_key_press(code, shift);
}

void SGTextBox::on_dbl_click() {
    const std::string source = shown_source(*this);
    if (field_type(source) != 'M') return;
    // A source without a value becomes an empty text and so goes to the plain memo window.
    const rt::Value text = ui::read_source(*this, source).value_or(rt::Value(""));
    if (is_rtf(text)) {
        const ui::Object* column = parent();
        const ui::Object* grid = column ? column->parent() : nullptr;
        edit_rtf(*this, source, text, grid && grid->logical(ui::Prop::ReadOnly));
        return;
    }
    if (auto memo = ui::create_form<jbrwsmemo>(source)) memo->show(kModal);
}

}  // namespace baseclasslib
