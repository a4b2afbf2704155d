// The kinds of control the repair wizard is made of: labels, buttons that run
// one action of the wizard when pressed, the path box that reports a changed
// path when the user leaves it, and the display-only status lists.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "class/basedat/jcbingrid.h"
#include "class/basedat/jcommandbutton.h"
#include "class/basedat/jlabel.h"
#include "class/basedat/jtextbox.h"
#include "platform/ui/label.h"

namespace tavolix {

// A picture of the tool by its file name, in the folder bmps beside the
// program's own folder, wherever the tool was started.
std::string picture(std::string_view name);

using WizardLabel = basedat::jlabel;
// The memo-file warning labels are the toolkit's own.
using PlainLabel = ui::Label;

class WizardButton : public basedat::jcommandbutton {
public:
    explicit WizardButton(std::function<void()> action) : action_(std::move(action)) {}

protected:
    void on_click() override { action_(); }

private:
    std::function<void()> action_;
};

// Bound to the form's ctable; changed() runs when the user leaves it with a
// text other than the one it had when it got the focus, trailing blanks
// aside, once the source holds the new text. It always accepts the text.
class PathBox : public basedat::jtextbox {
public:
    explicit PathBox(std::function<void()> changed) : changed_(std::move(changed)) {}
    rt::Value Validation() override;

private:
    std::function<void()> changed_;
};

// One entry of a status display: its picture and its text.
struct StatusEntry {
    const char* picture;
    const char* text;
};

// A picture list bound to a status property as the position of its entry;
// it never takes the focus.
class StatusDisplay : public basedat::jcbingrid {
public:
    StatusDisplay(const StatusEntry (&entries)[6], const std::string& status);

protected:
    bool on_init() override;
    bool on_when() override { return false; }

private:
    const StatusEntry (&entries_)[6];
};

}  // namespace tavolix
