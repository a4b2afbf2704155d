// The host application's global objects (oapp, oappcnf, oconfig, odata, ouser,
// oError), the members of the main window the framework reads, and the host's
// log procedure setwrtlog.
//
// None of them belongs to the framework: a host installs what it has, and every
// caller asks for an object before it uses it and goes on when it is missing.
// A host object carries run-time properties in its bag and operations by name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace proclib {

class HostObject : public rt::Object {
public:
    using Operation = std::function<rt::Value(const std::vector<rt::Value>&)>;

    explicit HostObject(std::string name = {}) { set_name(std::move(name)); }

    // Gives the object an operation; a later definition replaces it.
    void define(std::string_view operation, Operation body);
    bool has_operation(std::string_view operation) const;
    // nullopt when the object has no such operation.
    std::optional<rt::Value> call(std::string_view operation,
                                  const std::vector<rt::Value>& arguments = {});

    bool has_method_code(std::string_view method) const override { return has_operation(method); }

private:
    std::vector<std::pair<std::string, Operation>> operations_;
};

namespace host {

// The names of the host's global objects.
inline constexpr std::string_view kApp = "oapp";
inline constexpr std::string_view kAppConfig = "oappcnf";
inline constexpr std::string_view kConfig = "oconfig";
inline constexpr std::string_view kData = "odata";
inline constexpr std::string_view kUser = "ouser";
inline constexpr std::string_view kError = "oError";

// The installed object of that name (case-blind), or nullptr.
HostObject* object(std::string_view name);
// nullptr removes the object.
void install(std::string_view name, std::shared_ptr<HostObject> object);
// Removes every object whose name begins with the prefix (case-blind); the number removed.
size_t release_like(std::string_view prefix);
// Removes every object, class and the log procedure.
void remove_all();

// A property of a host object; nullopt when the object or the property is missing.
std::optional<rt::Value> property(std::string_view object_name, std::string_view property);
// A logical property that is present and true.
bool flag(std::string_view object_name, std::string_view property);

// A run-time property of the main window that holds an object (oDM, a data
// set, jtmrapp ...), or nullptr.
rt::ObjectRef main_window_member(std::string_view name);

// The host's classes (xdataset, ...), made by a factory that may fail.
using ClassFactory = std::function<std::shared_ptr<HostObject>(const std::vector<rt::Value>&)>;
// nullptr removes the class.
void define_class(std::string_view name, ClassFactory factory);
bool has_class(std::string_view name);
// nullptr when the class is missing or its factory made nothing.
std::shared_ptr<HostObject> create_object(std::string_view class_name,
                                          const std::vector<rt::Value>& arguments);

// The host's log procedure; nullptr removes it.
using LogProcedure = std::function<void(const std::string& text, int level)>;
void set_log_procedure(LogProcedure procedure);
// Writes through the host's log procedure when there is one; a failing
// procedure is passed over.
void setwrtlog(const std::string& text, int level);

}  // namespace host
}  // namespace proclib
