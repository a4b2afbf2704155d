// jAObjects on a form with members and an array property: the rows of the
// objects, their properties with the elements of the array property, their
// methods, the listing file, and the main window's font kept; reduce.
#include "proclib/object_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "platform/runtime/collection.h"
#include "platform/ui/ui.h"
#include "proclib/folders.h"
#include "tests/proclib/value_equality.h"

namespace {

using rt::Value;

// The row of the object of that name; 0 when none.
size_t row_named(const rt::Array& a, const std::string& name) {
    // Rows count from 1, which is why 0 is free to mean "none".
    for (size_t r = 1; r <= a.rows(); ++r)
        if (a.at(r, 1).as_text() == name) return r;
    return 0;
}

const rt::Collection& collection(const Value& v) {
    // The cast to a reference throws when the object is no collection, so a wrong column fails the
    // test at once. The reference points into the object v holds, so v has to stay alive while it
    // is used.
    return dynamic_cast<const rt::Collection&>(*v.as_object());
}

// The property object of that name in a row's collection; nullptr when none.
rt::ObjectRef property_named(const rt::Collection& props, const std::string& name) {
    for (size_t i = 1; i <= props.count(); ++i) {
        rt::ObjectRef p = props.item(i).as_object();
        // Property objects are told apart by their own Name property, compared with upper and
        // lower case distinct.
        if (p->get_property("Name").as_text() == name) return p;
    }
    return nullptr;
}

TEST(JAObjects, ListsEveryObjectWithItsPropertiesAndMethods) {
    // The form is not passed to jAObjects, which has to find it among the open ones.
    auto form = ui::create_form<ui::Form>();
    form->set_name("frmObjects");
    auto* box = form->add_object<ui::TextBox>("txtCity");
    form->add_object<ui::Label>("lblCity");
    // Two of the six elements are given a value, at (2,3) and (1,2), so that swapped rows and
    // columns would show.
    auto matrix = std::make_shared<rt::Array>(2, 3);
    matrix->at(2, 3) = Value("Ende");
    matrix->at(1, 2) = Value(7);
    box->add_property("amatrix", Value(matrix));
    // A column count of 0 makes a one-dimensional array, whose elements are listed differently
    // from those of the matrix.
    box->add_property("alist", Value(std::make_shared<rt::Array>(2, 0)));
    box->add_property("unothing", Value());
    // Read before the call, because the listing must leave the main window's font as it found it.
    const rt::Value font = ui::main_window().get_property("FontName");
    const rt::Value size = ui::main_window().get_property("FontSize");

    // Starts with a single element; the call itself has to resize it to one row per object and
    // four columns: name, class, properties, methods.
    Value objects(std::make_shared<rt::Array>(1, 0));
    const size_t count = proclib::jAObjects(objects);
    const rt::Array& a = *objects.as_array();
    // More than the form, the text box and the label made above; the count also has to equal the
    // number of rows.
    ASSERT_GT(count, 3u);
    EXPECT_EQ(a.rows(), count);
    EXPECT_EQ(a.cols(), 4u);
    EXPECT_EQ(ui::main_window().get_property("FontName"), font);
    EXPECT_EQ(ui::main_window().get_property("FontSize"), size);
    EXPECT_TRUE(files::exists(proclib::jGetTmpDir() + "ObjectList.TXT"));

    // A member is listed under its path, the form's name first. The label was added after the text
    // box and must come in a later row.
    const size_t r = row_named(a, "frmObjects.txtCity");
    ASSERT_GT(r, 0u);
    EXPECT_EQ(a.at(r, 2), Value("textbox"));
    EXPECT_GT(row_named(a, "frmObjects.lblCity"), r);
    EXPECT_GT(row_named(a, "frmObjects"), 0u);

    const rt::Collection& props = collection(a.at(r, 3));
    rt::ObjectRef name = property_named(props, "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->get_property("Type"), Value("C"));
    EXPECT_EQ(name->get_property("Value"), Value("txtCity"));

    rt::ObjectRef nothing = property_named(props, "unothing");
    ASSERT_NE(nothing, nullptr);
    // A null property is still listed, with null as its type and its value.
    EXPECT_TRUE(nothing->get_property("Type").is_null());
    EXPECT_TRUE(nothing->get_property("Value").is_null());

    rt::ObjectRef array = property_named(props, "amatrix");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->get_property("Type"), Value("A"));
    // An array property has no value of its own; its elements stand in oData.
    EXPECT_TRUE(array->get_property("Value").is_null());
    const rt::Collection& elements = collection(array->get_property("oData"));
    // The elements run row by row: 2 x 3 gives six, item 6 is (2,3) with "Ende", and item 2 is
    // (1,2).
    ASSERT_EQ(elements.count(), 6u);
    const rt::ObjectRef last = elements.item(6).as_object();
    EXPECT_EQ(last->get_property("Row"), Value(int64_t(2)));
    EXPECT_EQ(last->get_property("Col"), Value(int64_t(3)));
    EXPECT_EQ(last->get_property("Type"), Value("C"));
    EXPECT_EQ(last->get_property("Value"), Value("Ende"));
    // Values are listed as text, so the number 7 appears as "7".
    EXPECT_EQ(elements.item(2).as_object()->get_property("Value"), Value("7"));

    rt::ObjectRef list = property_named(props, "alist");
    ASSERT_NE(list, nullptr);
    const rt::Collection& items = collection(list->get_property("oData"));
    ASSERT_EQ(items.count(), 2u);
    EXPECT_EQ(items.item(2).as_object()->get_property("Row"), Value(int64_t(2)));
    // Column 0 marks an element of a one-dimensional array; its position is in Row.
    EXPECT_EQ(items.item(2).as_object()->get_property("Col"), Value(int64_t(0)));
    // An element that was not set is a logical false, listed as type "L" with the text ".F.".
    EXPECT_EQ(items.item(2).as_object()->get_property("Type"), Value("L"));
    EXPECT_EQ(items.item(2).as_object()->get_property("Value"), Value(".F."));

    const rt::Collection& methods = collection(a.at(r, 4));
    // The method list has to agree with ui::object_methods() in length; the first and last names
    // check its order at both ends.
    ASSERT_EQ(methods.count(), ui::object_methods().size());
    EXPECT_EQ(methods.item(1), Value("Click"));
    EXPECT_EQ(methods.item(methods.count()), Value("When"));
    // Forms still open are found by jAObjects, so this one is released and does not turn up in a
    // later listing.
    form->release();
}

TEST(Reduce, MakesEveryRunOfBlanksOne) {
    // Blanks at both ends shrink to one but are not removed, so this is no trim.
    EXPECT_EQ(proclib::reduce("  a   b c  "), " a b c ");
    EXPECT_EQ(proclib::reduce(""), "");
    // Tabs do not count as blanks and stay as they are.
    EXPECT_EQ(proclib::reduce("x\t\ty"), "x\t\ty");
}

}  // namespace
