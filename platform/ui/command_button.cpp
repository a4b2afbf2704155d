// Command buttons on QPushButton.
#include "platform/ui/command_button.h"

#include <QIcon>
#include <QPushButton>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

// Ties a push button's caption and icon to properties and turns its press into click. The Caption
// and Picture rows read the property back as text and hand it to the widget. The button's signal
// runs click inside dispatch.
const Descriptor& CommandButton::properties() {
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(84.0)},
            {Prop::Height, rt::Value(27.0)},
            {Prop::Caption, rt::Value("Command1"),
             +[](CommandButton& b, const rt::Value&) {
                 b.button_->setText(qt_caption(b.text(Prop::Caption)));
             }},
            {Prop::Picture, rt::Value(""),
             +[](CommandButton& b, const rt::Value&) {
                 const std::string name = b.text(Prop::Picture);
                 // An empty name clears the icon and is not looked up as a path.
                 b.button_->setIcon(name.empty() ? QIcon() : QIcon(picture_path(name)));
             }},
            {Prop::Cancel, rt::Value(false)},
        });
    return table;
}

CommandButton::CommandButton()
    : Object(BaseKind::CommandButton, (ensure_toolkit(), new QPushButton)) {
    button_ = static_cast<QPushButton*>(widget());
    // Qt makes buttons inside a dialog auto-default, and Enter could then press them; this keeps
    // that off.
    button_->setAutoDefault(false);
    take_properties(properties());
    QObject::connect(button_, &QPushButton::clicked, qt_context(),
                     [this] { dispatch([this] { click(); }); });
}

}  // namespace ui
