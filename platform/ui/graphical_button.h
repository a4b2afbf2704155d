// The graphical style (Style 1) of check boxes and option buttons: the button
// is painted as a push button, down while it is set, showing its caption and
// its picture (the down picture while it is set, where it has one), and it
// takes a click anywhere on it. Qt-side only (not for system code).
#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

struct GraphicalLook {
    bool graphical = false;
    QIcon picture;
    QIcon down_picture;
};

template <class QtButton>
class GraphicalButton : public QtButton, public GraphicalLook {
protected:
    void paintEvent(QPaintEvent* event) override {
        if (!graphical) return QtButton::paintEvent(event);
        const bool set = this->isChecked();
        QStyleOptionButton option;
        option.initFrom(this);
        option.features = QStyleOptionButton::None;
        option.state |= (this->isDown() || set) ? QStyle::State_Sunken : QStyle::State_Raised;
        if (set) option.state |= QStyle::State_On;
        option.text = this->text();
        const QIcon& shown = set && !down_picture.isNull() ? down_picture : picture;
        option.icon = shown.isNull() ? this->icon() : shown;
        option.iconSize = option.icon.isNull()
                              ? this->iconSize()
                              : option.icon.actualSize(this->size().shrunkBy(QMargins(3, 3, 3, 3)));
        QStylePainter painter(this);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
    bool hitButton(const QPoint& at) const override {
        return graphical ? this->rect().contains(at) : QtButton::hitButton(at);
    }
};

}  // namespace ui
