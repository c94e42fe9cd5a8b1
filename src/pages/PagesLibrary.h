#pragma once

// The page module, loaded the first time a command makes pages.
#include "pages/PageMaker.h"

namespace sw::pages {

// The module's maker: found beside the program (as built) or in the installed library directory
// beside its bin/. A Failure says what is missing.
Maker& maker();

}  // namespace sw::pages
