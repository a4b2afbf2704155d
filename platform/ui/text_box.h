// TextBox and EditBox: a value edited as text. The Value keeps its kind (a
// number box reads typed text back as a number); typing stores the value and
// raises InteractiveChange, ReadOnly shows without editing.
#pragma once

#include "platform/ui/object.h"

class QLineEdit;
class QPlainTextEdit;

namespace ui {

class TextBox : public Object {
public:
    TextBox();
    std::string shown_text() const;  // the text as the box shows it now

protected:
    void apply(Prop p, const rt::Value& v) override;
    bool focusable() const override { return true; }

private:
    QLineEdit* edit_;
};

class EditBox : public Object {
public:
    EditBox();

protected:
    void apply(Prop p, const rt::Value& v) override;
    bool focusable() const override { return true; }

private:
    QPlainTextEdit* edit_;
};

}  // namespace ui
