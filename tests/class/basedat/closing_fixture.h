// For tests of the ending timers: a still clock pumped by hand, a recorder in
// the place of the run time's quit, fake host objects and data sets that
// record their calls, and forms that close or refuse to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/error.h"
#include "platform/runtime/variables.h"
#include "platform/ui/application.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"
#include "platform/ui/main_window.h"
#include "platform/ui/quit_service.h"
#include "platform/ui/shutdown_handler.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/toolkit.h"
#include "proclib/host_objects.h"
#include "tests/support/gtest_responder.h"

namespace closing_test {

// A form that stays open while refuse is set.
class TestForm : public ui::Form {
public:
    bool refuse = false;
    void release() override {
        if (!refuse) ui::Form::release();
    }
};

class ClosingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensure_toolkit();
        rt::set_test_clock(*rt::DateTime::from_parts(2026, 3, 2, 9));
        ui::set_quit_hook([this] { ++quits; });
        clean_up();
        proclib::host::set_log_procedure([this](const std::string& text, int level) {
            log.push_back({text, level});
        });
    }
    void TearDown() override {
        clean_up();
        ui::set_quit_hook(nullptr);
        rt::clear_test_clock();
    }

    // Moves the clock on and fires what is due.
    void pump(int64_t ms) {
        rt::advance_test_clock(ms);
        ui::process_events();
    }

    std::shared_ptr<TestForm> open_form(const std::string& name) {
        std::shared_ptr<TestForm> f = ui::create_form<TestForm>();
        f->set_name(name);
        f->set_visible(true);
        forms.push_back(f);
        return f;
    }
    std::shared_ptr<ui::Toolbar> open_toolbar(const std::string& name) {
        std::shared_ptr<ui::Toolbar> bar = ui::create_form<ui::Toolbar>();
        bar->set_name(name);
        bar->set_visible(true);
        return bar;
    }
    std::vector<std::string> open_names() const {
        std::vector<std::string> names;
        for (const auto& f : ui::main_window().forms()) names.push_back(f->name());
        return names;
    }

    // A host object whose operations record "name.operation(arguments)".
    std::shared_ptr<proclib::HostObject> host_object(const std::string& name,
                                                     std::vector<std::string> operations = {}) {
        auto o = std::make_shared<proclib::HostObject>(name);
        for (const std::string& op : operations)
            o->define(op, [this, name, op](const std::vector<rt::Value>& args) {
                std::string call = name + "." + op + "(";
                for (size_t i = 0; i < args.size(); ++i)
                    call += (i ? "," : "") + rt::canonical_text(args[i]);
                calls.push_back(call + ")");
                return rt::Value(true);
            });
        proclib::host::install(name, o);
        return o;
    }
    // A data set on the main window whose save answers saved.
    std::shared_ptr<proclib::HostObject> data_set(const std::string& property, bool saved) {
        auto o = std::make_shared<proclib::HostObject>(property);
        o->add_property("dataset", rt::Value("select * from " + property));
        o->define("Tryupdateall", [this, property, saved](const std::vector<rt::Value>&) {
            calls.push_back(property + ".Tryupdateall()");
            return rt::Value(saved);
        });
        screen().add_property(property, rt::Value());
        screen().set_property(property, rt::Value(rt::ObjectRef(o)));
        return o;
    }

    // A value as its type letter and text, for comparisons.
    static std::string shown(const rt::Value& v) {
        return std::string(1, v.type_letter()) + ":" + rt::canonical_text(v);
    }
    static ui::MainWindow& screen() { return ui::main_window(); }
    // Adds the main window's property or sets it.
    static void set_screen(std::string_view name, rt::Value v) {
        screen().add_property(name, v);
        screen().set_property(name, std::move(v));
    }
    static rt::Value screen_value(std::string_view name) { return screen().get_property(name); }
    static std::optional<rt::Value> variable(std::string_view name) {
        return rt::variables().get(name);
    }

    struct Logged {
        std::string text;
        int level;
        bool operator==(const Logged&) const = default;
    };

    ui::GTestResponder responder;
    int quits = 0;
    std::vector<Logged> log;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<TestForm>> forms;

private:
    // The main window and the run time as a fresh application has them; a
    // property once added stays, so it is set to what counts as missing.
    void clean_up() {
        for (auto& f : forms) f->refuse = false;
        std::vector<std::shared_ptr<ui::Form>> open = screen().forms();
        for (auto& f : open) f->release();
        forms.clear();
        std::vector<std::shared_ptr<ui::Object>> members = screen().objects();
        for (auto& m : members) m->release();
        for (const std::string& name : screen().added_properties()) {
            rt::Value v = screen().get_property(name);
            if (v.kind() == rt::Kind::Object) screen().set_property(name, rt::Value(false));
        }
        for (std::string_view name : {"ncancel"}) screen().set_property(name, rt::Value(0));
        screen().set_property("cactiveform", rt::Value(false));
        screen().set_property("nappdefacount", rt::Value(-1));
        screen().set_property("ShutItDown", rt::Value(false));
        screen().set_property("ltimeout", rt::Value(false));
        screen().set_property("lIsService", rt::Value(false));
        for (std::string_view name : {"gnabbruch", "gquitnoask", "gprogrammabbruch"})
            rt::variables().release(name);
        proclib::host::remove_all();
        ui::clear_shutdown_handler();
        rt::set_error_command("");
        rt::set_error_command_runner({});
    }
};

}  // namespace closing_test
