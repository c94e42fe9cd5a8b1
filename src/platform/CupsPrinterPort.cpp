#include "platform/CupsPrinterPort.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <type_traits>

#include "platform/Failure.h"
#include "printer/SpoolerProbe.h"

namespace sw {
namespace {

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
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsCreateDestJob) createDestJob = nullptr;
    decltype(&::cupsStartDestDocument) startDestDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDestDocument) finishDestDocument = nullptr;
    decltype(&::cupsCancelDestJob) cancelDestJob = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::ippErrorString) errorString = nullptr;
    bool loaded = false;

    void load() {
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
        find(copyDestInfo, "cupsCopyDestInfo");
        find(freeDestInfo, "cupsFreeDestInfo");
        find(createDestJob, "cupsCreateDestJob");
        find(startDestDocument, "cupsStartDestDocument");
        find(writeRequestData, "cupsWriteRequestData");
        find(finishDestDocument, "cupsFinishDestDocument");
        find(cancelDestJob, "cupsCancelDestJob");
        find(lastError, "cupsLastError");
        find(lastErrorString, "cupsLastErrorString");
        find(errorString, "ippErrorString");
        loaded = found;
    }
};

Cups& cups() {
    static Cups library;
    static std::once_flag once;
    std::call_once(once, [] { library.load(); });
    return library;
}

std::string lastError() {
    const char* text = cups().lastErrorString();
    return text && *text ? text : cups().errorString(cups().lastError());
}

// The default an lpoptions file names ("Default name[/instance] options..."), or empty.
std::string lpoptionsDefault(const std::string& path) { return settingIn(path, "Default"); }

// The destination the user names, as lp finds it without asking the spooler (LPDEST, PRINTER,
// the user's lpoptions, the machine's); empty when the user names none.
std::string namedDestination() {
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* value = std::getenv(variable);
        // lp takes PRINTER=lp for the old default printer's name, not a destination.
        if (value && *value && !(std::string_view(variable) == "PRINTER" && std::string_view(value) == "lp"))
            return value;
    }
    // Like libcups: root has no lpoptions of its own, only the machine's.
    const char* home = std::getenv("HOME");
    if (getuid() != 0 && home && *home) {
        if (auto name = lpoptionsDefault(std::string(home) + "/.cups/lpoptions"); !name.empty()) return name;
    }
    const char* serverRoot = std::getenv("CUPS_SERVERROOT");
    return lpoptionsDefault(std::string(serverRoot && *serverRoot ? serverRoot : "/etc/cups") + "/lpoptions");
}

}  // namespace

std::unique_ptr<CupsPrinterPort> CupsPrinterPort::defaultDestination() {
    const std::string named = namedDestination();
    if (named.empty() && !spoolerMayAnswer()) return nullptr;  // libcups would find none either
    if (!cups().loaded) {
        if (named.empty()) return nullptr;
        throw Failure("Cannot print on the spooler's printer \"" + named +
                      "\": the CUPS library libcups.so.2 is not installed");
    }
    cups_dest_t* dest = cups().getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest) return std::unique_ptr<CupsPrinterPort>(new CupsPrinterPort(dest));
    if (!named.empty())
        throw Failure("Cannot print on the spooler's printer \"" + named + "\": " + lastError());
    return nullptr;
}

CupsPrinterPort::CupsPrinterPort(cups_dest_s* dest) : dest_(dest), name_(dest->name) {
    if (dest->instance) name_ += std::string("/") + dest->instance;
}

CupsPrinterPort::~CupsPrinterPort() {
    abandon();
    cups().freeDests(1, dest_);
}

void CupsPrinterPort::abandon() {
    if (job_ > 0 && http_) cups().cancelDestJob(http_, dest_, job_);
    job_ = 0;
    if (info_) cups().freeDestInfo(info_);
    info_ = nullptr;
    if (http_) cups().closeConnection(http_);
    http_ = nullptr;
}

void CupsPrinterPort::fail(const std::string& what, const std::string& cause) {
    abandon();
    throw Failure("Cannot " + what + " on the spooler's printer \"" + name_ + "\": " + cause);
}

void CupsPrinterPort::open(const std::string& title) {
    abandon();
    // The scheduler the lp commands speak to, which holds the user's queues.
    http_ = cups().connect(cups().server(), cups().port(), nullptr, AF_UNSPEC, cups().encryption(), 1, 30000, nullptr);
    if (!http_) fail("start a printout", lastError());
    info_ = cups().copyDestInfo(http_, dest_);
    if (!info_) fail("start a printout", lastError());
    int job = 0;
    if (cups().createDestJob(http_, dest_, info_, &job, title.c_str(), 0, nullptr) > IPP_STATUS_OK_EVENTS_COMPLETE ||
        job <= 0)
        fail("start a printout", lastError());
    job_ = job;
    if (cups().startDestDocument(http_, dest_, info_, job_, title.c_str(), CUPS_FORMAT_RAW, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        fail("start a printout", lastError());
}

void CupsPrinterPort::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (cups().writeRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
        fail("send a printout", lastError());
}

void CupsPrinterPort::close() {
    if (!http_) return;
    if (cups().finishDestDocument(http_, dest_, info_) > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail("finish a printout", lastError());
    job_ = 0;  // handed over: no longer ours to cancel
    abandon();
}

}  // namespace sw
