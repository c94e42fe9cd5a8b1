#include "destinations/CupsLibrary.h"

namespace sw {

DynamicLibrary Cups::openLibrary() { return DynamicLibrary("libcups.so.2"); }

bool Cups::lookUp(DynamicLibrary& library) {
    return library.find(getNamedDest, "cupsGetNamedDest") && library.find(freeDests, "cupsFreeDests") &&
           library.find(server, "cupsServer") && library.find(port, "ippPort") &&
           library.find(encryption, "cupsEncryption") && library.find(connect, "httpConnect2") &&
           library.find(closeConnection, "httpClose") && library.find(setTimeout, "httpSetTimeout") &&
           library.find(getFd, "httpGetFd") && library.find(error, "httpError") &&
           library.find(copyDestInfo, "cupsCopyDestInfo") && library.find(freeDestInfo, "cupsFreeDestInfo") &&
           library.find(createDestJob, "cupsCreateDestJob") && library.find(addOption, "cupsAddOption") &&
           library.find(freeOptions, "cupsFreeOptions") && library.find(startDestDocument, "cupsStartDestDocument") &&
           library.find(writeRequestData, "cupsWriteRequestData") &&
           library.find(finishDestDocument, "cupsFinishDestDocument") &&
           library.find(cancelDestJob, "cupsCancelDestJob") && library.find(lastError, "cupsLastError") &&
           library.find(lastErrorString, "cupsLastErrorString") && library.find(errorString, "ippErrorString");
}

std::string spoolerError() {
    const char* text = cups().lastErrorString();
    return text && *text ? text : cups().errorString(cups().lastError());
}

}  // namespace sw
