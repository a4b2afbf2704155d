// Check boxes on QCheckBox.
#include "platform/ui/check_box.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/graphical_button.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

// Keeps a check box's Value and its Qt state in step in both directions. Setting Value runs the
// row below, which changes the box with its signals blocked. A user's click goes through dispatch,
// which records the new Value first and then runs click, so click code reads the new state.
const Descriptor& CheckBox::properties() {
    static const Descriptor table(&ToggleButton::properties(),
                                  {
                                      {Prop::Width, rt::Value(60.0)},
                                      {Prop::Height, rt::Value(17.0)},
                                      {Prop::Caption, rt::Value("Check1")},
                                      {Prop::Value, rt::Value(0),
                                       +[](CheckBox& c, const rt::Value& v) {
                                           QSignalBlocker block(c.box_);
                                           // Null and kinds other than logical or numeric count as
                                           // off. Fractions are cut, so 1.9 shows checked, and a
                                           // number such as 3 shows unchecked.
                                           int n = v.is_null() ? 0
                                                   : v.kind() == rt::Kind::Logical
                                                       ? (v.as_logical() ? 1 : 0)
                                                   : v.is_numeric() ? int(v.as_number())
                                                                    : 0;
                                           // The third state is enabled only for 2, so setting 0
                                           // or 1 leaves a box whose clicks just alternate between
                                           // off and on.
                                           c.box_->setTristate(n == 2);
                                           c.box_->setCheckState(n == 2   ? Qt::PartiallyChecked
                                                                 : n == 1 ? Qt::Checked
                                                                          : Qt::Unchecked);
                                       }},
                                      {Prop::ControlSource, rt::Value("")},
                                  });
    return table;
}

CheckBox::CheckBox()
    : ToggleButton(BaseKind::CheckBox, (ensure_toolkit(), new GraphicalButton<QCheckBox>)) {
    // Set before the table is taken, because the Value row reaches the widget through box_.
    box_ = static_cast<QCheckBox*>(widget());
    take_properties(properties());
    QObject::connect(box_, &QCheckBox::clicked, qt_context(), [this](bool on) {
        dispatch([&] {
            // The kind is read before the value is replaced, so a logical Value stays logical
            // after a click and a numeric one becomes 0 or 1.
            bool as_logical = get(Prop::Value).kind() == rt::Kind::Logical;
            user_changed(Prop::Value, as_logical ? rt::Value(on) : rt::Value(on ? 1 : 0));
            click();
        });
    });
}

}  // namespace ui
