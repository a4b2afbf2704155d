// The live-object list, an object's properties with their kinds, and the text
// listing of every live object.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace {

// Checks the registry of live objects and the two views built on objects: the properties of one
// object as a list, and the text listing with a block for each object. The tests build a small
// named form, look for its members by address or by text, and release it at the end. Other
// objects, such as the main window, may be alive too, so the tests look for their own entries and
// not for fixed positions.
bool listed(const ui::Object* o) {
    const auto live = ui::live_objects();
    return std::find(live.begin(), live.end(), o) != live.end();
}

TEST(LiveObjects, EveryObjectIsListedInTheOrderMadeUntilReleased) {
    auto form = ui::create_form<ui::Form>();
    form->set_name("frmList");
    auto* first = form->add_object<ui::Label>("lblFirst");
    auto* second = form->add_object<ui::TextBox>("txtSecond");
    const auto live = ui::live_objects();
    auto at = [&](const ui::Object* o) { return std::find(live.begin(), live.end(), o); };
    ASSERT_NE(at(form.get()), live.end());
    EXPECT_LT(at(form.get()), at(first));
    EXPECT_LT(at(first), at(second));
    form->remove_object("txtSecond");
    // The pointer is merely compared as an address here, since the object may be gone after its
    // removal.
    EXPECT_FALSE(listed(second));
    EXPECT_TRUE(listed(first));
    form->release();
    // The test still holds the form in its shared_ptr, so leaving the list depends on the release
    // and not on destruction.
    EXPECT_FALSE(listed(form.get()));
}

TEST(LiveObjects, PropertiesComeFromTheKindsTableThenTheAddedOnes) {
    auto form = ui::create_form<ui::Form>();
    auto* box = form->add_object<ui::TextBox>("txtName");
    box->add_property("cnote", rt::Value("x"));
    box->add_property("nsum", rt::Value(3));
    const std::vector<ui::ListedProperty> props = ui::list_properties(*box);
    // The rows of the kind's table come first in table order, then the two added properties in the
    // order they were added.
    ASSERT_EQ(props.size(), box->property_table().size() + 2);
    for (size_t i = 0; i < box->property_table().size(); ++i)
        EXPECT_EQ(props[i].name, box->property_table().row(i).name.name());
    EXPECT_EQ(props[props.size() - 2].name, "cnote");
    EXPECT_EQ(props.back().name, "nsum");
    EXPECT_EQ(props.back().value.type_letter(), 'I');
    auto name = std::find_if(props.begin(), props.end(),
                             [](const ui::ListedProperty& p) { return p.name == "Name"; });
    ASSERT_NE(name, props.end());
    EXPECT_EQ(name->value.as_text(), "txtName");
    form->release();
}

TEST(LiveObjects, TheListingHasABlockPerObject) {
    auto form = ui::create_form<ui::Form>();
    form->set_name("frmListing");
    auto* box = form->add_object<ui::TextBox>("txtCity");
    auto items = std::make_shared<rt::Array>(2, 3);
    // Just the last element is set; the others keep .F., which the listing shows for ( 1, 1).
    items->at(2, 3) = rt::Value("end");
    box->add_property("aitems", rt::Value(items));
    box->add_property("unull", rt::Value());
    const std::string text = ui::object_listing();
    const size_t begin = text.find("Object: frmListing.txtCity  Class name: textbox\n");
    ASSERT_NE(begin, std::string::npos);
    // Cuts out this object's block, up to the next heading. The search starts one past its own
    // heading, and "Member Objects:" does not match "Object:". With no further heading the block
    // runs to the end of the text.
    const std::string block = text.substr(begin, text.find("Object:", begin + 1) - begin);
    EXPECT_NE(block.find("\n    Name C txtCity\n"), std::string::npos);
    EXPECT_NE(block.find("\n    aitems A\n      ( 1, 1) L .F.\n"), std::string::npos);
    EXPECT_NE(block.find("\n      ( 2, 3) C end\n    unull (none)\n"), std::string::npos);
    EXPECT_NE(block.find("\n  Member Objects:\n  Methods and Events:\n    Click\n"),
              std::string::npos);
    EXPECT_NE(text.find("Object: frmListing  Class name: form\n"), std::string::npos);
    EXPECT_NE(text.find("\n  Member Objects:\n    txtCity\n"), std::string::npos);
    form->release();
}

}  // namespace
