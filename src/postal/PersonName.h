#pragma once

// A person's name as an address book files it: the family name, then the given names.
#include <string>
#include <string_view>

namespace sw::postal {

// Splits a name as written ("Dr. Robert Nguyen Jr.") into its family name ("Nguyen") and given
// names ("Robert"). Titles before the name (Dr., Mrs., Prof., ...) and what follows it (Jr., III,
// PhD, ...) are neither; a particle (van, de la, von, ...) goes with the family name that follows
// it; "Nguyen, Robert" names the family first. A name of one word is a family name.
void splitName(std::string_view name, std::string& family, std::string& given);

}  // namespace sw::postal
