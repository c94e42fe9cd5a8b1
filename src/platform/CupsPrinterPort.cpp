#include "platform/CupsPrinterPort.h"

#include <cups/cups.h>

#include <cstdlib>

#include "platform/Failure.h"

namespace sw {
namespace {

std::string lastError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : ippErrorString(cupsLastError());
}

// The destination the environment names, as lp reads it; empty when it names none.
std::string namedInEnvironment() {
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* value = std::getenv(variable);
        // lp takes PRINTER=lp for the old default printer's name, not a destination.
        if (value && *value && !(std::string_view(variable) == "PRINTER" && std::string_view(value) == "lp"))
            return value;
    }
    return {};
}

}  // namespace

std::unique_ptr<CupsPrinterPort> CupsPrinterPort::defaultDestination() {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest) return std::unique_ptr<CupsPrinterPort>(new CupsPrinterPort(dest));
    const std::string named = namedInEnvironment();
    if (!named.empty())
        throw Failure("Cannot print on the spooler's printer \"" + named + "\": " + lastError());
    return nullptr;
}

CupsPrinterPort::CupsPrinterPort(cups_dest_s* dest) : dest_(dest), name_(dest->name) {
    if (dest->instance) name_ += std::string("/") + dest->instance;
}

CupsPrinterPort::~CupsPrinterPort() {
    abandon();
    cupsFreeDests(1, dest_);
}

void CupsPrinterPort::abandon() {
    if (job_ > 0 && http_) cupsCancelDestJob(http_, dest_, job_);
    job_ = 0;
    if (info_) cupsFreeDestInfo(info_);
    info_ = nullptr;
    if (http_) httpClose(http_);
    http_ = nullptr;
}

void CupsPrinterPort::fail(const std::string& what, const std::string& cause) {
    abandon();
    throw Failure("Cannot " + what + " on the spooler's printer \"" + name_ + "\": " + cause);
}

void CupsPrinterPort::open(const std::string& title) {
    abandon();
    // The scheduler the lp commands speak to, which holds the user's queues.
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http_) fail("start a printout", lastError());
    info_ = cupsCopyDestInfo(http_, dest_);
    if (!info_) fail("start a printout", lastError());
    int job = 0;
    if (cupsCreateDestJob(http_, dest_, info_, &job, title.c_str(), 0, nullptr) > IPP_STATUS_OK_EVENTS_COMPLETE ||
        job <= 0)
        fail("start a printout", lastError());
    job_ = job;
    if (cupsStartDestDocument(http_, dest_, info_, job_, title.c_str(), CUPS_FORMAT_RAW, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        fail("start a printout", lastError());
}

void CupsPrinterPort::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (cupsWriteRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
        fail("send a printout", lastError());
}

void CupsPrinterPort::close() {
    if (!http_) return;
    if (cupsFinishDestDocument(http_, dest_, info_) > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail("finish a printout", lastError());
    job_ = 0;  // handed over: no longer ours to cancel
    abandon();
}

}  // namespace sw
