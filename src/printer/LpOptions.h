#pragma once

#include <string>

namespace sw {

// The destination the user names, as lp finds it without asking the spooler (LPDEST, PRINTER,
// the user's lpoptions, the machine's); empty when the user names none.
std::string namedDestination();

}  // namespace sw
