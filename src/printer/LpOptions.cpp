#include "printer/LpOptions.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace sw {
namespace {

// The default an lpoptions file names ("Default name[/instance] options..."), or empty.
std::string lpoptionsDefault(const std::string& path) {
    std::ifstream file(path);
    std::string word, name;
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        if (fields >> word >> name && (word == "Default" || word == "default")) return name;
    }
    return {};
}

}  // namespace

std::string namedDestination() {
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* value = std::getenv(variable);
        // lp takes PRINTER=lp for the old default printer's name, not a destination.
        if (value && *value && !(std::string_view(variable) == "PRINTER" && std::string_view(value) == "lp"))
            return value;
    }
    // Like libcups: root has no lpoptions of its own, only the machine's.
    const char* home = std::getenv("HOME");
    if (getuid() != 0 && home && *home) {
        if (auto name = lpoptionsDefault(std::string(home) + "/.cups/lpoptions"); !name.empty()) return name;
    }
    const char* serverRoot = std::getenv("CUPS_SERVERROOT");
    return lpoptionsDefault(std::string(serverRoot && *serverRoot ? serverRoot : "/etc/cups") + "/lpoptions");
}

}  // namespace sw
