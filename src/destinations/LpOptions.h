#pragma once

#include <string>

namespace sw {

// The destination the user names, as lp finds it without asking the spooler (LPDEST, PRINTER,
// the user's lpoptions, the machine's); empty when the user names none.
std::string namedDestination();

// The word after `keyword` (any case) on the first line of a CUPS configuration file (lpoptions:
// "Default name[/instance] options...", client.conf: "ServerName server") that starts with it;
// empty when there is none or the file cannot be read.
std::string settingIn(const std::string& path, const char* keyword);

}  // namespace sw
