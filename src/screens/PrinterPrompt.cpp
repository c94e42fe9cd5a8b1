// The question every printout asks first: is the printer ready?
#include "screens/Program.h"

namespace sw {

Key Program::askPrinterReady(int column, std::string_view heading) {
    writeAt(10, column, heading);
    newLine();
    writeAt(12, 19, "Press <Return> to Print or <Esc> to Abort");
    newLine();
    return readKey();
}

}  // namespace sw
