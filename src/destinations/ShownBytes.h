#pragma once

// A dry run's printout as a terminal may show it: the printer's bytes could otherwise set the
// terminal's title, clear it or move its cursor (a saved label's control codes go through as
// they are).
#include <string>
#include <string_view>

namespace sw {

// Escapes bytes as the program's messages escape outside text (\e, \a, \x01, a backslash
// doubled), all but each line's CR LF. The bytes come in pieces as written: a CR, or a UTF-8
// sequence, cut at a piece's end waits for the next piece.
class ShownBytes {
public:
    std::string add(std::string_view bytes);
    // What is still held back, at the end of the printout.
    std::string finish();

private:
    std::string held_;
};

}  // namespace sw
