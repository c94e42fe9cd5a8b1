#include "destinations/CupsLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <type_traits>

namespace sw {

void Cups::load() {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    bool found = true;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        found = found && function != nullptr;
    };
    find(getNamedDest, "cupsGetNamedDest");
    find(freeDests, "cupsFreeDests");
    find(server, "cupsServer");
    find(port, "ippPort");
    find(encryption, "cupsEncryption");
    find(connect, "httpConnect2");
    find(closeConnection, "httpClose");
    find(setTimeout, "httpSetTimeout");
    find(copyDestInfo, "cupsCopyDestInfo");
    find(freeDestInfo, "cupsFreeDestInfo");
    find(createDestJob, "cupsCreateDestJob");
    find(addOption, "cupsAddOption");
    find(freeOptions, "cupsFreeOptions");
    find(startDestDocument, "cupsStartDestDocument");
    find(writeRequestData, "cupsWriteRequestData");
    find(finishDestDocument, "cupsFinishDestDocument");
    find(cancelDestJob, "cupsCancelDestJob");
    find(lastError, "cupsLastError");
    find(lastErrorString, "cupsLastErrorString");
    find(errorString, "ippErrorString");
    loaded = found;
}

Cups& cups() {
    static Cups library;
    static std::once_flag once;
    std::call_once(once, [] { library.load(); });
    return library;
}

std::string spoolerError() {
    const char* text = cups().lastErrorString();
    return text && *text ? text : cups().errorString(cups().lastError());
}

}  // namespace sw
