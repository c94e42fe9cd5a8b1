// The question every printout asks first: is the printer ready?
#include "screens/Screens.h"

namespace sw {

Key askPrinterReady(Console& console, int column, std::string_view heading) {
    console.writeAt(10, column, heading);
    console.newLine();
    console.writeAt(12, 19, "Press <Return> to Print or <Esc> to Abort");
    console.newLine();
    return console.readKey();
}

}  // namespace sw
