#include "printing/CommandPorts.h"

#include "core/ProgramState.h"
#include "library/LibraryRecord.h"
#include "addressfiles/Charset.h"
#include "labels/Layout.h"

namespace sw::merge {

std::string wantedTitle(const std::string& typed) {
    std::string title;
    appendInCharset(typed, title);
    foldTitleLetters(title);
    if (title.size() > library::titleWidth)  // an empty one the options refuse already
        throw UsageError("--label takes a title of 1 to 15 characters, not '" + typed + "'");
    return title;
}

}  // namespace sw::merge
