// The form's refresh between its hooks, its coming to the front on focus, the
// setter of its data-changed flag and the dropping of its object references.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "class/basedat/jform.h"
#include "platform/runtime/object.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::jform;

// Notes what happens during a refresh: which hook ran and whether drawing was locked then, whether
// the form was on top, and each value given to lischanged.
class HookForm : public test_forms::PlainForm {
public:
    HookForm() : PlainForm("frmHooks") {
        declare_code({"Refresh"});
    }
    std::vector<std::string> log;
    std::vector<bool> changes;
    std::vector<bool> on_top;

protected:
    void BeforeRefresh() override { log.push_back(locked("BeforeRefresh")); }
    void on_refresh() override {
        log.push_back(locked("Refresh"));
        // Looks at the property and at the window flag of the Qt widget, since the property alone
        // would not show that the window really came to the front.
        on_top.push_back(logical(ui::Prop::AlwaysOnTop) &&
                         widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    void AfterRefresh() override { log.push_back(locked("AfterRefresh")); }
    void lischanged_assign(const rt::Value& value) override {
        changes.push_back(value.as_logical());
        // The base setter has to be called, because it is what stores the value; without it the
        // property would never change.
        jform::lischanged_assign(value);
    }

private:
    std::string locked(const std::string& what) const {
        return what + (logical(ui::Prop::LockScreen) ? " locked" : "");
    }
};

TEST(RefreshForm, RunsBetweenTheHooksUnderTheDrawingLock) {
    auto f = ui::create_form<HookForm>();
    ASSERT_TRUE(f);
    // Switched off first, so that the check at the end shows the lock being taken back after the
    // refresh.
    f->set(ui::Prop::LockScreen, rt::Value(false));
    f->RefreshForm();
    EXPECT_EQ(f->log, (std::vector<std::string>{"BeforeRefresh locked", "Refresh locked",
                                                "AfterRefresh locked"}));
    EXPECT_FALSE(f->logical(ui::Prop::LockScreen));
    f->release();
}

TEST(FormGotFocus, RefreshesOnTopAndRestoresTheSetting) {
    // With false the form must be lifted for the refresh and lowered again. With true it must stay
    // on top, which shows that the old setting is restored and not merely switched off.
    for (bool setting : {false, true}) {
        auto f = ui::create_form<HookForm>();
        ASSERT_TRUE(f);
        f->set(ui::Prop::AlwaysOnTop, rt::Value(setting));
        f->got_focus();
        EXPECT_EQ(f->on_top, std::vector<bool>{true});
        EXPECT_EQ(f->logical(ui::Prop::AlwaysOnTop), setting);
        EXPECT_EQ(f->widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), setting);
        f->release();
    }
}

TEST(LischangedAssign, EveryAssignmentGoesThroughTheSetter) {
    auto f = ui::create_form<HookForm>();
    ASSERT_TRUE(f);
    f->set_property("lischanged", rt::Value(true));
    // Written in capitals, yet it must reach the same setter, as property names ignore case.
    f->set_property("LISCHANGED", rt::Value(false));
    f->set_property("lischanged", rt::Value(true));
    EXPECT_EQ(f->changes, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(f->get_property("lischanged").as_logical());
    f->release();
}

// An object whose property refuses every object assignment with 1426.
class Refusing : public ui::Custom {
public:
    Refusing() {
        // The object goes in before the setter is attached; in the other order this first
        // assignment could be refused as well.
        add_property("oLocked", rt::Value(rt::ObjectRef(std::make_shared<rt::Object>())));
        on_assign("oLocked", [](const rt::Value&) {
            rt::raise(rt::Fault(rt::kErrObjectAssignment, "", ""));
        });
    }
};

TEST(ObjCleanUp, DropsObjectReferencesButTheKeptNames) {
    ui::GTestResponder responder;  // any box is a failure
    auto f = ui::create_form<HookForm>();
    ASSERT_TRUE(f);
    // Makes a new object on each call, so no two properties share one.
    auto any = [] { return rt::Value(rt::ObjectRef(std::make_shared<rt::Object>())); };
    f->set_property("odm", any());
    f->set_property("ods", any());
    f->add_property("oHelper", any());
    f->add_property("od", any());  // part of a kept name, not one of them
    f->add_property("PARENTS", any());
    f->add_property("cText", rt::Value("bleibt"));
    auto* member = f->add_object<Refusing>("cusRefusing");
    // A reference to a child of the form itself. Dropping it clears the property, while the child
    // stays usable for the calls below.
    f->add_property("oMember", rt::Value(rt::ObjectRef(member->shared_from_this())));
    f->ObjCleanUp(f.get());
    // A null object is accepted and changes nothing.
    f->ObjCleanUp(nullptr);
    // The test never sets oerror, which must still be null after the clean-up.
    for (const char* gone : {"oHelper", "od", "PARENTS", "oMember", "oerror"})
        EXPECT_TRUE(f->get_property(gone).is_null()) << gone;
    for (const char* kept : {"odm", "ods"}) EXPECT_FALSE(f->get_property(kept).is_null()) << kept;
    EXPECT_EQ(f->get_property("cText").as_text(), "bleibt");
    f->ObjCleanUp(member);  // 1426 is ignored
    // The refused assignment left the old object in the property.
    EXPECT_FALSE(member->get_property("oLocked").is_null());
    f->release();
}

}  // namespace
