// A small stand-in for the host's table browser: a table "items" made at test
// time, a form with p_indexexpr and ccaption, a grid that names temporary
// index files and lists the table's tags in aindex, one column per field
// (gCOLUMN1.. with SGridHdr headers and SGTextBox cells), and the global
// ojautogrid whose G_POPHEADER records its calls and answers with the action.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "baseclasslib/browser_classes.h"
#include "baseclasslib/browser_grid.h"
#include "baseclasslib/sgridhdr.h"
#include "baseclasslib/sgtextbox.h"
#include "platform/runtime/variables.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "proclib/host_objects.h"
#include "tests/support/fixture_files.h"
#include "tests/support/index_requests.h"

namespace browser_fakes {

// The fields in column order.
inline const std::vector<table::FieldSpec> kFields = {
    {.name = "NAME", .type = 'C', .width = 10},
    {.name = "NAMEX", .type = 'C', .width = 10},
    {.name = "CITY", .type = 'C', .width = 10},
    {.name = "NUM", .type = 'N', .width = 6},
    {.name = "NOTE", .type = 'M'},
    {.name = "PIC", .type = 'G'},
};

// Records 1 to count, NAME "N<recno>" and NUM = 1000 - recno; tags NAMEX,
// CITY and NUM, no order, pointer on the top.
class ItemsTable {
public:
    explicit ItemsTable(uint32_t count = 5) {
        table::Session& s = table::Session::current();
        area = s.create(dir.path("items.dbf"), "items", kFields, 0);
        table::Table* t = table();
        for (uint32_t n = 1; n <= count; ++n) {
            t->append_blank();
            if (n <= 10) {
                t->replace("NAME", rt::Value("N" + std::to_string(n)));
                t->replace("NUM", rt::Value(int(1000 - n)));
            }
        }
        for (const char* tag : {"NAMEX", "CITY", "NUM"}) t->index_on(test_tables::tag_on(tag, tag));
        t->set_order("");
        t->go_top();
        s.select(area);
    }
    ~ItemsTable() { table::Session::current().close(area); }
    ItemsTable(const ItemsTable&) = delete;
    ItemsTable& operator=(const ItemsTable&) = delete;

    table::Table* table() const { return table::Session::current().table(area); }

    test_files::TempDir dir;
    int area = 0;
};

class Grid : public ui::Grid, public baseclasslib::BrowserGrid {
public:
    explicit Grid(std::string folder) : folder_(std::move(folder)) {}

    std::string g_tempfl(const std::string& tcaction, const std::string& tcext) override {
        calls.push_back(tcaction + " " + tcext);
        return folder_ + "tmp" + std::to_string(++made_) + tcext;
    }

    std::vector<std::string> calls;

private:
    std::string folder_;
    int made_ = 0;
};

class Browser {
public:
    explicit Browser(const ItemsTable& items) {
        baseclasslib::define_browser_classes();
        form = ui::create_form<ui::Form>();
        form->add_property("p_indexexpr", rt::Value(""));
        form->add_property("ccaption", rt::Value("Browse"));
        grid = form->add_object<Grid>("grdItems", items.dir.path());
        auto tags = std::make_shared<rt::Array>(2, 2);
        tags->at(1, 1) = rt::Value("NAMEX");
        tags->at(2, 1) = rt::Value("CITY");
        grid->add_property("aindex", rt::Value(tags));
        for (size_t i = 0; i < kFields.size(); ++i) {
            auto* column = grid->add_object<ui::Column>("gCOLUMN" + std::to_string(i + 1));
            column->set(ui::Prop::ControlSource, rt::Value("items." + kFields[i].name));
            column->set(ui::Prop::HeaderClass, rt::Value(baseclasslib::SGridHdr::kClassName));
            column->header()->set_caption(kFields[i].name);
            column->add_object<baseclasslib::SGTextBox>("Text1");
        }
        grid->set(ui::Prop::RecordSource, rt::Value("items"));
        host = std::make_shared<proclib::HostObject>("ojautogrid");
        host->add_property("_cslastsrch", rt::Value("alt"));
        host->define("G_POPHEADER", [this](const std::vector<rt::Value>& args) {
            popheader.push_back(args.at(0).as_text() + " " + args.at(1).as_text());
            rt::variables().set("lcselection", args.at(1));
            return rt::Value(true);
        });
        proclib::host::install(baseclasslib::kBrowserObject, host);
    }
    ~Browser() {
        form->release();
        proclib::host::remove_all();
    }
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // The column of a field (1-based as the grid counts them).
    ui::Column* column(size_t n) const {
        return static_cast<ui::Column*>(grid->member("gCOLUMN" + std::to_string(n)));
    }
    baseclasslib::SGridHdr* header(size_t n) const {
        return static_cast<baseclasslib::SGridHdr*>(column(n)->header());
    }
    baseclasslib::SGTextBox* cell(size_t n) const {
        return static_cast<baseclasslib::SGTextBox*>(column(n)->member("Text1"));
    }

    std::shared_ptr<ui::Form> form;
    Grid* grid = nullptr;
    std::shared_ptr<proclib::HostObject> host;
    std::vector<std::string> popheader;
};

// Column numbers of the fields.
enum Field : size_t { NAME = 1, NAMEX, CITY, NUM, NOTE, PIC };

}  // namespace browser_fakes
