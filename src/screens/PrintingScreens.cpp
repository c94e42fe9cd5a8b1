// The printing screens as the loop runs them.
#include "screens/Program.h"

namespace sw {

Screen PrintLabels::run(Context& c) { return Program(c).printLabels(); }
Screen PrintTestLabels::run(Context& c) { return Program(c).printTestLabels(); }
Screen PrintManual::run(Context& c) { return Program(c).printManual(); }

}  // namespace sw
