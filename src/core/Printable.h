#pragma once

#include <string>
#include <string_view>

namespace sw {

// Text from outside the program (a printer's name, an argument, a spooler's words) as a message
// may show it on a terminal: control bytes written C-style (\e, \n, \x7f), a backslash doubled,
// bytes that are not UTF-8 as \xNN; all else as it stands.
std::string printable(std::string_view text);

}  // namespace sw
