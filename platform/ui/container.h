// Container, Control, CommandGroup, OptionGroup and OptionButton: objects
// that hold members. A container's BorderWidth is its frame's width, 0 for none. A group's
// ButtonCount makes or drops its buttons (Command1.. or Option1..), its Buttons collection lists
// them and its Value is the number of the button last pressed or chosen (0 for none).
// A graphical option button (Style 1) shows its Picture, and its DownPicture
// while it is chosen. An option button shows DisabledBackColor and
// DisabledForeColor while it is disabled.
#pragma once

#include "platform/ui/object.h"
#include "platform/ui/toggle_button.h"

class QRadioButton;

namespace ui {

namespace Prop {
inline constexpr PropName ButtonCount{"ButtonCount"};
inline constexpr PropName BorderWidth{"BorderWidth"};
inline constexpr PropName DownPicture{"DownPicture"};
inline constexpr PropName DisabledBackColor{"DisabledBackColor"};
inline constexpr PropName DisabledForeColor{"DisabledForeColor"};
}  // namespace Prop

class Container : public Object {
public:
    Container();

protected:
    explicit Container(BaseKind kind);
    static const Descriptor& properties();
    bool qt_event(QEvent* event) override;
};

// A composite control: a container that the form's walks count as one control.
class Control : public Container {
public:
    Control() : Container(BaseKind::Control) {}
};

class CommandGroup : public Object {
public:
    CommandGroup();
    std::vector<Object*> buttons() const;

protected:
    static const Descriptor& properties();
    void member_added(Object& member) override;
};

class OptionButton : public ToggleButton {
public:
    OptionButton();

protected:
    static const Descriptor& properties();

private:
    friend class OptionGroup;
    QPointer<QRadioButton> radio_;
};

class OptionGroup : public Object {
public:
    OptionGroup();
    std::vector<Object*> buttons() const;

protected:
    static const Descriptor& properties();
    void member_added(Object& member) override;
};

}  // namespace ui
