// Still to come: the library file and its records.
#include "Program.h"

namespace sw {

void Program::readLibraryRecord() {}
void Program::writeLibraryRecord() {}
void Program::copyRecordToLabel() {}
void Program::foldTitle() {}
int Program::findLabelRecord(int) { return 0; }
void Program::initialiseLibrary() {}

}  // namespace sw
