// OSVersion: the generation whose text the system's version text holds.
#include <array>

#include "platform/os/system_info.h"
#include "proclib/system_services.h"

namespace proclib {

// Searches the version text for a fixed list of fragments and returns the name paired with the
// first one found, or "(Unknown)" when none is. OSVersion feeds it the system's own text; keeping
// the search apart lets it run on any given text.
std::string os_generation(std::string_view version_text) {
    struct Generation {
        std::string_view contained, name;
    };
    // Tried in this order; the first held text wins.
    static constexpr std::array<Generation, 10> kGenerations{{{"6.00", "LongHorn"},
                                                              {"5.02", "WIN2003"},
                                                              {"5.01", "WINXP"},
                                                              {"5.0", "WIN2000"},
                                                              {"NT", "WINNT"},
                                                              {"4.0", "WIN95"},
                                                              {"3.9", "WIN95"},
                                                              {"4.1", "WIN98"},
                                                              {"4.9", "WINME"},
                                                              {"3.", "WIN31"}}};
    // The order matters where fragments overlap: "5.02" and "5.01" must come before "5.0", which
    // both contain, and "3.9" before "3.". "NT 4.0" gives WINNT, because "NT" is tried before
    // "4.0".
    for (const Generation& g : kGenerations)
        if (version_text.find(g.contained) != std::string_view::npos) return std::string(g.name);
    return "(Unknown)";
}

std::string OSVersion() {
    return os_generation(os::system_name());
}

}  // namespace proclib
