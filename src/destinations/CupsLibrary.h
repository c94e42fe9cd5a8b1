#pragma once

#include <cups/cups.h>

#include <string>

#include "system/DynamicLibrary.h"

namespace sw {

// The CUPS calls a printout needs, from the library loaded when the first printout starts: the
// library and the many it needs cost a start-up nothing, and a machine without it prints to the
// printer file.
struct Cups {
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsServer) server = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::httpConnect2) connect = nullptr;
    decltype(&::httpClose) closeConnection = nullptr;
    decltype(&::httpSetTimeout) setTimeout = nullptr;
    decltype(&::httpGetFd) getFd = nullptr;
    decltype(&::httpError) error = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsCreateDestJob) createDestJob = nullptr;
    decltype(&::cupsAddOption) addOption = nullptr;
    decltype(&::cupsFreeOptions) freeOptions = nullptr;
    decltype(&::cupsStartDestDocument) startDestDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDestDocument) finishDestDocument = nullptr;
    decltype(&::cupsCancelDestJob) cancelDestJob = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::ippErrorString) errorString = nullptr;

    static DynamicLibrary openLibrary();
    bool lookUp(DynamicLibrary& library);
};

// The library with its calls, loaded on first use.
inline const LoadedLibrary<Cups>& cupsLibrary() { return LoadedLibrary<Cups>::get(); }
inline const Cups& cups() { return cupsLibrary().calls; }

// The spooler's own words for the last call that failed.
std::string spoolerError();

}  // namespace sw
