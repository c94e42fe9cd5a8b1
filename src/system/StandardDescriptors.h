#pragma once

namespace sw {

// Opens /dev/null, read-only, on each of descriptors 0, 1 and 2 that is closed, so that no file
// or pipe the program makes later lands on one of them: a closed input then reads as empty, and
// a write to a closed output fails with EBADF. To be called before any other descriptor is made.
// False, with a message on standard error where one can go, when /dev/null cannot be opened.
bool openClosedStandardDescriptors();

}  // namespace sw
