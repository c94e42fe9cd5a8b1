#include "destinations/LpOptions.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/AsciiCase.h"

namespace sw {

// Read through stdio, not a stream: the first stream of a program costs its locale's set-up, which
// a printout's first byte would wait for.
std::string settingIn(const std::string& path, const char* keyword) {
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (!file) return {};
    std::string value;
    char* line = nullptr;
    std::size_t size = 0;
    while (value.empty() && ::getline(&line, &size, file) >= 0) {
        char* rest = line;
        const char* word = ::strsep(&rest, " \t\r\n");
        while (rest && *rest && std::strchr(" \t", *rest)) ++rest;
        const char* found = rest ? ::strsep(&rest, " \t\r\n") : nullptr;
        if (word && found && *found && equalsIgnoringAsciiCase(word, keyword)) value = found;
    }
    std::free(line);
    std::fclose(file);
    return value;
}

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
        if (auto name = settingIn(std::string(home) + "/.cups/lpoptions", "Default"); !name.empty()) return name;
    }
    const char* serverRoot = std::getenv("CUPS_SERVERROOT");
    return settingIn(std::string(serverRoot && *serverRoot ? serverRoot : "/etc/cups") + "/lpoptions", "Default");
}

}  // namespace sw
