// The wait forms the library's wait object is made of: jfrmwarte (plain),
// jfrmwarteTop (the same as a top-level window) and jfrmwarteterm (with a
// progress bar).
//
// Each carries the description as the text property cbeschreibung and in the
// value of its member control Beschreibung, the logical property
// lthermometer (true for the progress kind), and update(percent, text).
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/label.h"

namespace proclib {

// A label whose Value is the text it shows; line breaks are CR, LF or CR LF.
class DescriptionLabel : public ui::Label {
public:
    DescriptionLabel();

protected:
    static const ui::Descriptor& properties();
};

class WaitForm : public ui::Form {
public:
    WaitForm();

    // Sets cbeschreibung and the value of Beschreibung, and refreshes it.
    void describe(const rt::Value& text);
    // The plain kinds show only the text; a text that is not a text leaves
    // the description as it is.
    virtual void update(const rt::Value& percent, const rt::Value& text);

protected:
    explicit WaitForm(bool progress);

    DescriptionLabel* description_;
};

class TopWaitForm : public WaitForm {
public:
    TopWaitForm();
};

// The bar fills in proportion to the percentage (0 to 100), which it also
// shows as a number.
class ProgressWaitForm : public WaitForm {
public:
    ProgressWaitForm();
    void update(const rt::Value& percent, const rt::Value& text) override;

private:
    ui::Object* fill_;
    ui::Label* percent_;
};

}  // namespace proclib
