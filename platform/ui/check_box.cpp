// Check boxes on QCheckBox.
#include "platform/ui/check_box.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/list_control.h"  // the Style property's name
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// A check box that the graphical style paints as a push button, down while
// it is ticked, and that takes a click anywhere on it.
class Box : public QCheckBox {
public:
    bool graphical = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!graphical) return QCheckBox::paintEvent(event);
        QStyleOptionButton option;
        option.initFrom(this);
        option.features = QStyleOptionButton::None;
        const bool down = isDown() || checkState() != Qt::Unchecked;
        option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        if (checkState() != Qt::Unchecked) option.state |= QStyle::State_On;
        option.text = text();
        option.icon = icon();
        option.iconSize = iconSize();
        QStylePainter painter(this);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
    bool hitButton(const QPoint& at) const override {
        return graphical ? rect().contains(at) : QCheckBox::hitButton(at);
    }
};

}  // namespace

const Descriptor& CheckBox::properties() {
    static const Descriptor table(&ToggleButton::properties(),
                                  {
                                      {Prop::Width, rt::Value(60.0)},
                                      {Prop::Height, rt::Value(17.0)},
                                      {Prop::Caption, rt::Value("Check1")},
                                      {Prop::Value, rt::Value(0),
                                       +[](CheckBox& c, const rt::Value& v) {
                                           QSignalBlocker block(c.box_);
                                           int n = v.is_null() ? 0
                                                   : v.kind() == rt::Kind::Logical
                                                       ? (v.as_logical() ? 1 : 0)
                                                   : v.is_numeric() ? int(v.as_number())
                                                                    : 0;
                                           c.box_->setTristate(n == 2);
                                           c.box_->setCheckState(n == 2   ? Qt::PartiallyChecked
                                                                 : n == 1 ? Qt::Checked
                                                                          : Qt::Unchecked);
                                       }},
                                      {Prop::ControlSource, rt::Value("")},
                                      {Prop::Style, rt::Value(0),
                                       +[](CheckBox& c, const rt::Value& v) {
                                           static_cast<Box*>(c.box_.data())->graphical =
                                               v.is_numeric() && int(v.as_number()) == 1;
                                           c.box_->update();
                                       }},
                                  });
    return table;
}

CheckBox::CheckBox() : ToggleButton(BaseKind::CheckBox, (ensure_toolkit(), new Box)) {
    box_ = static_cast<QCheckBox*>(widget());
    take_properties(properties());
    QObject::connect(box_, &QCheckBox::clicked, qt_context(), [this](bool on) {
        dispatch([&] {
            bool as_logical = get(Prop::Value).kind() == rt::Kind::Logical;
            user_changed(Prop::Value, as_logical ? rt::Value(on) : rt::Value(on ? 1 : 0));
            click();
        });
    });
}

}  // namespace ui
