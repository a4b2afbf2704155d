// base_class: the base of a host application's main object (oapp). It runs
// application modules, releases a form named by a text, publishes itself
// under global names, opens and closes low-level file handles while keeping
// the configuration's list of open handles, appends entries to the shared
// history table, scrambles short texts with a repeating key, and reads and
// sets file attributes. Its first initialisation makes it the global obase.
//
// Modules are callables of the procedure registry, registered under their
// module file's path: cBaseDir followed by the module name, upper case, with
// the extension ".MOD". A module name holding "/", "\" or ".." runs nothing,
// so no module comes from outside cBaseDir.
//
// crypt is a reversible scramble (XOR with a repeating key), not a
// protection: it must not be relied on to keep passwords secret. Its default
// key is the application configuration's setting oappcnf.ccryptkey (eight
// bytes, as a text of code-page bytes); without it an empty key raises 1734
// naming the setting. Neither the key nor the texts reach a log or an error.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/arguments.h"
#include "platform/runtime/value.h"
#include "platform/ui/custom.h"

namespace basedat {

class base_class : public ui::Custom {
public:
    static constexpr std::string_view kModuleExtension = ".MOD";
    static constexpr std::string_view kKeySetting = "ccryptkey";

    base_class();

    // The module's name first, then up to 23 arguments for it. False without
    // arguments and when no module of that path is registered.
    bool call_module(const rt::Arguments& args);
    // The path call_module runs the module by.
    std::string module_path(std::string_view module) const;
    // tcForm names a variable or "object.property" that may hold a form;
    // the text is never run as an expression.
    void release_form(const rt::Value& tcForm);
    void publish(const rt::Value& tlName = {}, const rt::Value& tlProperty = {},
                 const rt::Value& tlParent = {});
    // This system always runs built.
    bool isexe() const { return true; }

    // (filename, art): the handle, -1 when the file is missing or cannot be
    // opened; true without arguments.
    rt::Value fileopen(const rt::Arguments& args);
    bool fileclose(const rt::Arguments& args);
    void filecloseall();

    // (lc_art, lc_text, cNotiz, cDataPath), all optional. True.
    bool writeprot(const rt::Arguments& args);

    std::string crypt(const rt::Value& tcp, const rt::Value& tnoffset = {},
                      const rt::Value& tcv = {});

    // (tcFileName, tuAttribute, tlresetatrr): the attributes in the order
    // R, A, S, H, D ("R.SH."), "" on failure. Without an attribute (or one
    // neither text nor number) it sets nothing.
    std::string fileattr(const rt::Arguments& args);

    // oThis: the object to initialise; nullptr for this one.
    rt::Value Init(base_class* oThis = nullptr);

protected:
    // The subclass's own initialisation; its result becomes Init's.
    virtual rt::Value CustomInit() { return rt::Value(true); }
    bool on_init() override;
};

}  // namespace basedat
