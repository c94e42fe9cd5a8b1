#include "destinations/CupsPrinterPort.h"

#include <cups/cups.h>

#include "model/Failure.h"
#include "destinations/CupsLibrary.h"
#include "destinations/LpOptions.h"
#include "destinations/SpoolerProbe.h"
#include "destinations/SpoolerWait.h"
#include "system/Signals.h"

namespace sw {

std::unique_ptr<CupsPrinterPort> CupsPrinterPort::defaultDestination() {
    const std::string named = namedDestination();
    if (named.empty() && !spoolerMayAnswer()) return nullptr;  // libcups would find none either
    if (const auto& library = cupsLibrary(); !library.ok()) {
        if (named.empty()) return nullptr;
        throw Failure("Cannot print on the spooler's printer \"" + named + "\": the CUPS library " +
                      (library.opened ? library.error : "libcups.so.2 is not installed"));
    }
    http_t* http = connectToSpooler();
    cups_dest_t* dest = nullptr;
    if (http) {
        dest = cups().getNamedDest(http, nullptr, nullptr);
        cups().closeConnection(http);
    }
    if (dest) return std::unique_ptr<CupsPrinterPort>(new CupsPrinterPort(dest));
    const std::string why = whySpoolerFailed();
    if (!named.empty()) throw Failure("Cannot print on the spooler's printer \"" + named + "\": " + why);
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
    signals::actOnStop();
    throw Failure("Cannot " + what + " on the spooler's printer \"" + name_ + "\": " + cause);
}

void CupsPrinterPort::open(const std::string& title) {
    abandon();
    http_ = connectToSpooler();
    if (!http_) fail("start a printout", whySpoolerFailed());
    startSpoolerWait();
    info_ = cups().copyDestInfo(http_, dest_);
    if (!info_) fail("start a printout", whySpoolerFailed());
    int job = 0;
    cups_option_t* options = nullptr;
    int count = 0;
    if (!media_.empty()) count = cups().addOption(CUPS_MEDIA, media_.c_str(), count, &options);
    startSpoolerWait();
    const ipp_status_t created = cups().createDestJob(http_, dest_, info_, &job, title.c_str(), count, options);
    cups().freeOptions(count, options);
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || job <= 0) fail("start a printout", whySpoolerFailed());
    job_ = job;
    startSpoolerWait();
    const char* format = format_.empty() ? CUPS_FORMAT_RAW : format_.c_str();
    if (cups().startDestDocument(http_, dest_, info_, job_, title.c_str(), format, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        fail("start a printout", whySpoolerFailed());
}

void CupsPrinterPort::write(std::string_view bytes) {
    if (bytes.empty()) return;
    startSpoolerWait();
    if (cups().writeRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
        fail("send a printout", whySpoolerFailed());
}

void CupsPrinterPort::close() {
    if (!http_) return;
    // The last look at the stop flag before the job is handed over: a stop that came while the
    // last bytes went out cancels it, as one before would have.
    signals::actOnStop();
    startSpoolerWait();
    if (cups().finishDestDocument(http_, dest_, info_) > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail("finish a printout", whySpoolerFailed());
    job_ = 0;  // handed over: no longer ours to cancel
    abandon();
}

}  // namespace sw
