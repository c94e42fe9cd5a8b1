#pragma once

#include <filesystem>

namespace sw {

class TextScreen;
class Keyboard;
class Display;
class Speaker;
class Printer;
class LibraryLock;
class SystemCalls;

// Everything the program reaches outside itself. The real parts are the terminal, ALSA, the
// printer file, the system calls to the disk and the working directory; tests put doubles in
// their place.
struct Platform {
    TextScreen& screen;
    Keyboard& keyboard;
    Display& display;
    Speaker& speaker;
    Printer& printer;
    SystemCalls& calls;               // every file of the program is opened, read, written and closed through these
    std::filesystem::path directory;  // where the program's files live
    // Where an installed program keeps the manual it ships with; empty when there is none.
    std::filesystem::path dataDirectory = {};
    // The lock on the label library, when the program holds one.
    LibraryLock* libraryLock = nullptr;
};

}  // namespace sw
