// The text box's InputMask as the typed text is checked against it.
//
// Mask characters: 9 a digit or sign, # a digit, blank or sign, A a letter,
// N a letter or digit, L and Y a logical letter (T F Y N, upper-cased), ! any
// character upper-cased, X any character; every other mask character is a
// literal that stands at its place and is put in when the user types past it.
// The Format code "!" upper-cases every character. Text longer than the mask
// is refused.
#pragma once

#include <QValidator>

namespace ui {

class InputMaskValidator : public QValidator {
public:
    explicit InputMaskValidator(QObject* parent) : QValidator(parent) {}
    void set_mask(const QString& mask, bool upper) {
        mask_ = mask;
        upper_ = upper;
    }
    State validate(QString& input, int& pos) const override;

private:
    QString mask_;
    bool upper_ = false;
};

}  // namespace ui
