// The caption, alignment and automatic size of check boxes and option buttons.
#include "platform/ui/toggle_button.h"

#include <QAbstractButton>

#include "platform/ui/qt_glue.h"

namespace ui {

const Descriptor& ToggleButton::properties() {
    // The inherited row shows the font first, because fit measures the button in the font it then
    // has.
    static const auto font = +[](ToggleButton& b, const rt::Value& v) {
        b.show_as(visual_properties(), Prop::FontName, v);  // every font row shows the whole font
        b.fit();
    };
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Caption, std::nullopt,
             +[](ToggleButton& b, const rt::Value&) {
                 // The text must be on the button before fit asks for its size hint.
                 b.button_->setText(qt_caption(b.text(Prop::Caption)));
                 b.fit();
             }},
            {Prop::Alignment, rt::Value(0),
             +[](ToggleButton& b, const rt::Value&) {
                 // A right-to-left layout moves the box to the right of its caption; any number
                 // that does not truncate to 1 puts it on the left.
                 b.button_->setLayoutDirection(
                     int(b.number(Prop::Alignment)) == 1 ? Qt::RightToLeft : Qt::LeftToRight);
             }},
            {Prop::AutoSize, rt::Value(false), +[](ToggleButton& b, const rt::Value&) { b.fit(); }},
            {Prop::FontName, std::nullopt, font},
            {Prop::FontSize, std::nullopt, font},
            {Prop::FontBold, std::nullopt, font},
            {Prop::FontItalic, std::nullopt, font},
            {Prop::Style, rt::Value(0),
             +[](ToggleButton& b, const rt::Value& v) {
                 b.look_->graphical = v.is_numeric() && int(v.as_number()) == 1;
                 // The look is plain data that Qt does not watch, so the repaint has to be asked
                 // for.
                 b.button_->update();
             }},
        });
    return table;
}

// Both pointers come from the same widget, passed twice by the template constructor. The setters
// in the table use button_ and look_, so both are filled before take_properties runs.
ToggleButton::ToggleButton(BaseKind kind, QAbstractButton* button, GraphicalLook* look)
    : Object(kind, button), button_(button), look_(look) {
    take_properties(properties());
}

// Takes the size from Qt's hint, which covers the box as well as the caption. With AutoSize off
// nothing is stored, so switching it off leaves the last fitted Width and Height.
void ToggleButton::fit() {
    if (!logical(Prop::AutoSize)) return;
    QSize hint = button_->sizeHint();
    store(Prop::Width, rt::Value(double(hint.width())));
    store(Prop::Height, rt::Value(double(hint.height())));
}

}  // namespace ui
