// Command buttons on QPushButton.
#include "platform/ui/command_button.h"

#include <QIcon>
#include <QPushButton>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

CommandButton::CommandButton()
    : Object(BaseKind::CommandButton, (ensure_toolkit(), new QPushButton)) {
    button_ = static_cast<QPushButton*>(widget());
    button_->setAutoDefault(false);
    declare(Prop::Width, rt::Value(84.0));
    declare(Prop::Height, rt::Value(27.0));
    declare(Prop::Caption, rt::Value("Command1"));
    declare(Prop::Picture, rt::Value(""));
    QObject::connect(button_, &QPushButton::clicked, qt_context(),
                     [this] { dispatch([this] { click(); }); });
}

void CommandButton::apply(Prop p, const rt::Value& v) {
    switch (p) {
        case Prop::Caption:
            button_->setText(qt_caption(text(p)));
            break;
        case Prop::Picture:
            button_->setIcon(text(p).empty() ? QIcon() : QIcon(picture_path(text(p))));
            break;
        default:
            Object::apply(p, v);
    }
}

}  // namespace ui
