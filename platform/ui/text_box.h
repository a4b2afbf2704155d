// TextBox and EditBox: a value edited as text. The Value keeps its kind (typed
// text is read back as text_box_value.h says); typing stores the value and
// raises InteractiveChange, ReadOnly shows without editing.
//
// A text box's InputMask guides what is typed (input_mask.h) and, with its
// Format codes, shapes the shown text as TRANSFORM() does: while the box has
// the focus it shows the value through the mask alone, otherwise through
// Format and mask. Format "K" selects the whole text when the box gets the
// focus, "!" upper-cases what is typed. SelStart, SelLength and SelText follow
// the selection; setting SelStart places the cursor, SelLength selects from
// SelStart, SelText replaces the selection (and so the Value). DateFormat
// chooses the order and mark of the dates shown and typed without a picture
// (date_settings, text_box_value.h). Leaving the box runs RangeLow before
// Valid: a number below the one it gives keeps the focus in the box, and
// neither Valid nor the write to the source runs.
#pragma once

#include "platform/runtime/settings.h"
#include "platform/ui/object.h"

class QLineEdit;
class QString;
class QPlainTextEdit;

namespace ui {

namespace Prop {
inline constexpr PropName InputMask{"InputMask"};
inline constexpr PropName Format{"Format"};
inline constexpr PropName SelStart{"SelStart"};
inline constexpr PropName SelLength{"SelLength"};
inline constexpr PropName SelText{"SelText"};
inline constexpr PropName DateFormat{"DateFormat"};
}  // namespace Prop

class TextBox : public Object {
public:
    TextBox();
    std::string shown_text() const;  // the text as the box shows it now
    // The event as a method: the lowest number the box accepts when it is
    // left; null for no bound.
    rt::Value range_low();

protected:
    static const Descriptor& properties();
    bool focusable() const override { return true; }
    bool qt_event(QEvent* event) override;
    virtual rt::Value on_range_low() { return rt::Value(); }
    // A number below RangeLow's is refused.
    bool value_in_range() override;

private:
    void show_value();
    rt::Settings dates() const;
    void sync_selection();
    void replace_selection(const std::string& text);
    QPointer<QLineEdit> edit_;
    bool syncing_ = false;
    bool typing_ = false;
};

class EditBox : public Object {
public:
    EditBox();

protected:
    static const Descriptor& properties();
    bool focusable() const override { return true; }

private:
    QPointer<QPlainTextEdit> edit_;
};

}  // namespace ui
