// The form launchers: DoModalForm, DoForm, RunForm, DoSingelForm, aktivform and
// dummy.
//
// Form classes and form files are entries of the procedure registry. A class
// entry, under the class name, makes the form with the call's arguments and
// gives it back (the null object when its Load or Init refused); a form file,
// under its name with the extension ".scx", runs the form with its arguments
// and gives back the form's unload value. The launchers hand on exactly the
// arguments passed (at most four), by reference: what the form sets in them
// reaches the caller.
//
// A form hands back its result in its property uretval, or in x_RetVal, the
// private variable that each DoModalForm call declares (false at first) and
// that the form it opens, and everything that form calls, can assign; nested
// calls each have their own. While a form is made and shown, the main
// window's mouse pointer is the hourglass; afterwards it is as before, also
// when the creation or the show raises an error, which goes on to the caller.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/runtime/arguments.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/value.h"
#include "platform/ui/form.h"

namespace proclib {

// Where a form hands back its result: its property, and the private variable
// of the DoModalForm call.
inline constexpr std::string_view kResult = "uretval";
inline constexpr std::string_view kResultSlot = "x_RetVal";

// The form the class entry makes with the arguments (at most four), or
// nullptr when it made none; a class that is not registered raises the
// class-definition error.
std::shared_ptr<ui::Form> form_of_class(std::string_view class_name, rt::Arguments& args);

// The form's result: x_RetVal, which takes the form's uretval when the form
// still exists after its show (then it is released); false when no form came
// back. A class that is not registered raises the class-definition error.
rt::Value DoModalForm(std::string_view tcclassname);
rt::Value DoModalForm(std::string_view tcclassname, rt::Arguments& tuparms);

// The form's uretval when the form still exists after its show, else true.
// The form is not released here; its reference ends on return, so a form that
// nothing else holds is released then.
rt::Value DoForm(std::string_view tcclassname);
rt::Value DoForm(std::string_view tcclassname, rt::Arguments& tuparms);

// Runs the form file; its unload value when at least one argument was passed,
// else false. A form file that is not registered raises the missing-file error.
rt::Value RunForm(std::string_view tcformname);
rt::Value RunForm(std::string_view tcformname, rt::Arguments& tuparms);

// Shows the first open form of the main window whose name, upper-cased, equals
// tcformname upper-cased (under the comparison setting); runs the form file
// when none does.
void DoSingelForm(std::string_view tcformname);

// The active form, or the null object.
rt::Value aktivform();

bool dummy();

// Registers the form class T under a name: its entry makes the form with the
// call's arguments when T takes them, else without.
template <class T>
void add_form_class(std::string_view name) {
    rt::procedures().add(name, [](rt::Arguments& args) {
        std::shared_ptr<T> form;
        if constexpr (std::is_constructible_v<T, rt::Arguments&>)
            form = ui::create_form<T>(args);
        else
            form = ui::create_form<T>();
        return rt::Value(rt::ObjectRef(std::move(form)));
    });
}

}  // namespace proclib
