// Label: a caption on a form, with word wrap, AutoSize and Alignment
// (0 left, 1 right, 2 centre).
#pragma once

#include "platform/ui/object.h"

class QLabel;

namespace ui {

class Label : public Object {
public:
    Label();

protected:
    static const Descriptor& properties();
    bool qt_event(QEvent* event) override;

private:
    void fit();  // Width and Height to the caption
    QPointer<QLabel> label_;
};

}  // namespace ui
