// Containers and button groups on QFrame.
#include "platform/ui/container.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/ui/command_button.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// Implements the controls that hold members and keeps a group's count, value and buttons in
// agreement. Setting ButtonCount adds or removes buttons, while member_added stores the count
// found in the member list and connects the new button's click. A click looks up the button's
// place among its siblings at that moment and writes it, counted from 1, to the group's Value. An
// option group's Value row in turn sets the Value of its buttons, and each button's own row shows
// that on its widget.
QFrame* make_frame() {
    ensure_toolkit();
    auto* f = new QFrame;
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Other kinds of member are skipped, so they do not shift the button numbers, which rest on the
// order of objects(). The pointers are borrowed: the group still owns the members.
std::vector<Object*> members_of(const Object& group, BaseKind kind) {
    std::vector<Object*> r;
    for (auto& m : group.objects())
        if (m->base_kind() == kind) r.push_back(m.get());
    return r;
}

// Makes or drops members of one kind until there are count of them.
template <class Button>
void set_button_count(Object& group, BaseKind kind, const char* stem, int count,
                      const std::function<Button*(std::string)>& add) {
    // A snapshot from before any change, so at most one of the loops does work. With 2 buttons and
    // a count of 4, the first adds numbers 3 and 4, and the second starts at index 1 and stops at
    // once.
    auto buttons = members_of(group, kind);
    for (int i = int(buttons.size()); i < count; ++i) {
        Button* b = add(stem + std::to_string(i + 1));
        // With no button to set up, the adding ends here.
        if (!b) break;
        b->set_caption(stem + std::to_string(i + 1));
        // Buttons stand 27 apart and are 25 high, which leaves a gap of 2: the third one (i = 2)
        // sits at 5 + 54 = 59.
        b->move(5, 5 + 27.0 * i, 84, 25);
    }
    for (int i = int(buttons.size()) - 1; i >= count; --i)
        group.remove_object(buttons[size_t(i)]->name());
}

QIcon picture_of(const Object& o, PropName p) {
    const std::string name = o.text(p);
    return name.empty() ? QIcon() : QIcon(picture_path(name));
}

// The colours a control shows while disabled; its colour rows set every state
// alike, so they show these again.
void show_disabled_colours(Object& o) {
    // The palette is a copy, changed role by role and set back once at the end.
    QWidget* w = o.widget();
    if (!w) return;
    QPalette pal = w->palette();
    const auto colour = [&](PropName p, std::initializer_list<QPalette::ColorRole> roles) {
        const rt::Value v = o.get(p);
        // A property that holds no number leaves the palette's present colour for its roles.
        if (!v.is_numeric()) return;
        for (auto role : roles) pal.setColor(QPalette::Disabled, role, qt_color(v.as_number()));
    };
    colour(Prop::DisabledBackColor, {QPalette::Window, QPalette::Base, QPalette::Button});
    colour(Prop::DisabledForeColor, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
    w->setPalette(pal);
}

}  // namespace

const Descriptor& Container::properties() {
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(200.0)},
            {Prop::Height, rt::Value(200.0)},
            {Prop::TabStop, rt::Value(false)},
            {Prop::BorderWidth, rt::Value(1),
             +[](Container& c, const rt::Value& v) {
                 auto* frame = static_cast<QFrame*>(c.widget());
                 // Negative and non-numeric widths count as 0, which also takes the frame's shape
                 // away; 2.7 is cut to 2.
                 const int width = v.is_numeric() ? std::max(0, int(v.as_number())) : 0;
                 frame->setFrameShape(width == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
                 frame->setLineWidth(width);
             }},
        });
    return table;
}

Container::Container() : Container(BaseKind::Container) {}

// Control passes its own kind through here and so gets the same frame and property table.
Container::Container(BaseKind kind) : Object(kind, make_frame()) {
    take_properties(properties());
}

bool Container::qt_event(QEvent* event) {
    // The release is not tested for which mouse button it was, and the event still goes on to the
    // base class, whose result is returned.
    if (event->type() == QEvent::MouseButtonRelease) click();
    return Object::qt_event(event);
}

const Descriptor& CommandGroup::properties() {
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(94.0)},
            {Prop::Height, rt::Value(66.0)},
            {Prop::Value, rt::Value(1)},
            {Prop::ButtonCount, rt::Value(0),
             +[](CommandGroup& g, const rt::Value& v) {
                 // A count that already matches is left alone, so storing the present count, as
                 // member_added does, makes and drops nothing.
                 if (!v.is_numeric() || int(v.as_number()) == int(g.buttons().size())) return;
                 set_button_count<CommandButton>(
                     g, BaseKind::CommandButton, "Command", int(v.as_number()),
                     [&g](std::string n) { return g.add_object<CommandButton>(std::move(n)); });
             }},
        });
    return table;
}

CommandGroup::CommandGroup() : Object(BaseKind::CommandGroup, make_frame()) {
    take_properties(properties());
}

std::vector<Object*> CommandGroup::buttons() const {
    return members_of(*this, BaseKind::CommandButton);
}

void CommandGroup::member_added(Object& member) {
    // Members of other kinds are neither counted nor connected.
    if (member.base_kind() != BaseKind::CommandButton) return;
    // Counted from the list, so a button added directly, not through ButtonCount, shows in the
    // property too.
    store(Prop::ButtonCount, rt::Value(int(buttons().size())));
    auto* button = static_cast<CommandButton*>(&member);
    QObject::connect(static_cast<QAbstractButton*>(member.widget()), &QAbstractButton::clicked,
                     qt_context(), [this, button] {
                         dispatch([&] {
                             // The place is looked up at each click and not captured at
                             // connection, because removals shift it: after the first of three
                             // buttons goes, the last one reports 2.
                             auto list = buttons();
                             auto it = std::find(list.begin(), list.end(), button);
                             // A button that is no longer in the list leaves Value as it was, but
                             // the group's click still runs.
                             if (it != list.end())
                                 user_changed(Prop::Value, rt::Value(int(it - list.begin()) + 1));
                             click();
                         });
                     });
}

const Descriptor& OptionButton::properties() {
    // One handler serves all four colour rows and repeats the whole sequence for each. The order
    // matters: the base class's rows colour every state, so run last they would paint over the
    // disabled colours.
    static const auto colours = +[](OptionButton& b, const rt::Value&) {
        b.show_as(ToggleButton::properties(), Prop::BackColor, b.get(Prop::BackColor));
        b.show_as(ToggleButton::properties(), Prop::ForeColor, b.get(Prop::ForeColor));
        show_disabled_colours(b);
    };
    static const Descriptor table(
        &ToggleButton::properties(),
        {
            {Prop::BackColor, std::nullopt, colours},
            {Prop::ForeColor, std::nullopt, colours},
            {Prop::DisabledBackColor, std::nullopt, colours},
            {Prop::DisabledForeColor, std::nullopt, colours},
            {Prop::Width, rt::Value(61.0)},
            {Prop::Height, rt::Value(17.0)},
            {Prop::Caption, rt::Value("Option1")},
            {Prop::Picture, rt::Value(""),
             +[](OptionButton& b, const rt::Value&) {
                 b.look().picture = picture_of(b, Prop::Picture);
                 b.radio_->update();
             }},
            {Prop::DownPicture, rt::Value(""),
             +[](OptionButton& b, const rt::Value&) {
                 b.look().down_picture = picture_of(b, Prop::DownPicture);
                 b.radio_->update();
             }},
            {Prop::Value, rt::Value(0),
             +[](OptionButton& b, const rt::Value& v) {
                 QSignalBlocker block(b.radio_);
                 // Any number other than 0 shows the button chosen; null, text and logical values
                 // show it not chosen.
                 b.radio_->setChecked(!v.is_null() && v.is_numeric() && v.as_number() != 0);
             }},
        });
    return table;
}

OptionButton::OptionButton()
    : ToggleButton(BaseKind::OptionButton, (ensure_toolkit(), new GraphicalButton<QRadioButton>)) {
    // Set before the table is taken, because the rows below reach the widget through radio_.
    radio_ = static_cast<QRadioButton*>(widget());
    // Qt makes radio buttons under one parent exclusive and then refuses to uncheck the chosen
    // one, so a group Value of 0 could not clear it. With this off, the group's Value row decides
    // which button is on.
    radio_->setAutoExclusive(false);
    take_properties(properties());
    // These two defaults depend on the widget's palette, which exists only now, so the shared
    // table gives them no value and each button declares its own.
    const QPalette pal = radio_->palette();
    declare(Prop::DisabledBackColor,
            rt::Value(rgb_number(pal.color(QPalette::Disabled, QPalette::Window))));
    declare(Prop::DisabledForeColor,
            rt::Value(rgb_number(pal.color(QPalette::Disabled, QPalette::WindowText))));
}

const Descriptor& OptionGroup::properties() {
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(71.0)},
            {Prop::Height, rt::Value(46.0)},
            {Prop::Value, rt::Value(0),
             +[](OptionGroup& g, const rt::Value& v) {
                 // By position; a text value chooses the button with that caption.
                 auto list = g.buttons();
                 // Every button is written, not just the chosen one, which is what clears the
                 // previous choice. Value 2 in a group of three stores 0, 1, 0; a 0 or a number
                 // past the last button stores 0 in each.
                 for (size_t i = 0; i < list.size(); ++i) {
                     bool on = v.is_numeric() && !v.is_null()
                                   ? int(v.as_number()) == int(i) + 1
                                   : v.is_text() && list[i]->caption() == v.as_text();
                     static_cast<OptionButton*>(list[i])->store(Prop::Value, rt::Value(on ? 1 : 0));
                 }
             }},
            {Prop::ButtonCount, rt::Value(0),
             +[](OptionGroup& g, const rt::Value& v) {
                 if (!v.is_numeric() || int(v.as_number()) == int(g.buttons().size())) return;
                 set_button_count<OptionButton>(
                     g, BaseKind::OptionButton, "Option", int(v.as_number()),
                     [&g](std::string n) { return g.add_object<OptionButton>(std::move(n)); });
             }},
            {Prop::ControlSource, rt::Value("")},
            {Prop::TabStop, rt::Value(false)},
        });
    return table;
}

OptionGroup::OptionGroup() : Object(BaseKind::OptionGroup, make_frame()) {
    take_properties(properties());
}

std::vector<Object*> OptionGroup::buttons() const {
    return members_of(*this, BaseKind::OptionButton);
}

void OptionGroup::member_added(Object& member) {
    if (member.base_kind() != BaseKind::OptionButton) return;
    store(Prop::ButtonCount, rt::Value(int(buttons().size())));
    auto* button = static_cast<OptionButton*>(&member);
    QObject::connect(button->radio_, &QRadioButton::clicked, qt_context(), [this, button] {
        dispatch([&] {
            auto list = buttons();
            auto it = std::find(list.begin(), list.end(), button);
            // Unlike in a command group, a button that is no longer in the list ends the matter
            // here, with no click for it or the group.
            if (it == list.end()) return;
            // Value changes before either click, so click code reads the new number. The button's
            // own click then comes before the group's.
            user_changed(Prop::Value, rt::Value(int(it - list.begin()) + 1));
            button->click();
            click();
        });
    });
}

}  // namespace ui
