// jsgfrmsearch: the table browser's search dialog, modal and on top, without
// minimise, maximise or close box. It asks for a search value in the field
// it was made for; the caller's variables plnocasesens (ignore case) and
// pnrest (1 from the beginning, 2 from the present record) are bound to its
// check box and option group, and when it unloads, however it was closed, the
// caller's pretval takes p_searchval: the value searched for, or the cancel
// marker.
#pragma once

#include <string>
#include <string_view>

#include "class/basedat/jform.h"
#include "platform/runtime/arguments.h"

namespace basedat {
class jcheckbox;
class jcommandbutton;
class jlabel;
class jline;
class joptiongroup;
class jtextbox;
}  // namespace basedat

namespace baseclasslib {

class jsgfrmsearch : public basedat::jform {
public:
    static constexpr std::string_view kClassName = "jsgfrmsearch";
    // What p_searchval holds whenever the dialog ends without a search.
    static constexpr std::string_view kCancelMarker = "!~*~*~*~*~*~*!";

    jsgfrmsearch(std::string field, bool tlvollstsuch);
    // The registry's form: the field name and the full-search flag.
    explicit jsgfrmsearch(rt::Arguments& args);

    // The buttons' actions.
    void search();
    void cancel();

    basedat::jtextbox* txtsearchval() const { return txtsearchval_; }
    basedat::jcommandbutton* cmdsearch() const { return cmdsearch_; }
    basedat::jcommandbutton* cmdcancel() const { return cmdcancel_; }
    basedat::jcheckbox* chkignorecase() const { return chkignorecase_; }
    basedat::joptiongroup* optlocfrom() const { return optlocfrom_; }

protected:
    bool on_init() override;
    rt::Value on_unload() override;

private:
    std::string field_;
    bool full_search_;
    basedat::jtextbox* txtsearchval_;
    basedat::jcommandbutton* cmdsearch_;
    basedat::jcommandbutton* cmdcancel_;
    basedat::jcheckbox* chkignorecase_;
    basedat::joptiongroup* optlocfrom_;
};

}  // namespace baseclasslib
