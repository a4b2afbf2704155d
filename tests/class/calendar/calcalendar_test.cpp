// The drop-down calendar form: made by name once its library is loaded, with
// the start date and the opener's result record.
#include "class/calendar/calcalendar.h"

#include <gtest/gtest.h>

#include <memory>

#include "class/calendar/calendar.h"
#include "platform/runtime/class_libraries.h"
#include "platform/runtime/procedures.h"

namespace {

using rt::Value;

TEST(CalcalendarLibrary, LoadingTheLibraryRegistersTheFormByName) {
    calendar::define_library();
    EXPECT_TRUE(rt::load_class_library("CALENDAR"));
    EXPECT_TRUE(rt::class_library_loaded("calendar"));
    ASSERT_TRUE(rt::procedures().has("calcalendar"));

    auto record = std::make_shared<rt::Object>();
    record->add_property("pdSelectedDate", Value(*rt::Date::from_ymd(2024, 1, 15)));
    record->add_property("pncalaction", Value(0));
    rt::Arguments args({Value(*rt::Date::from_ymd(2024, 1, 15)), Value(rt::ObjectRef(record))});
    const auto made = rt::procedures().call("calcalendar", args);
    ASSERT_TRUE(made.has_value());
    auto form = std::dynamic_pointer_cast<calendar::calcalendar>(made->as_object());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->visible());
    EXPECT_FALSE(form->get_property("positioning").as_logical());
    EXPECT_EQ(form->number(ui::Prop::ShowWindow), 2);
    form->release();
}

}  // namespace
