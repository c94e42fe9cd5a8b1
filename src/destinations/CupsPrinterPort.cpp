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
    const SpoolerConnection connection;
    cups_dest_t* dest = nullptr;
    if (connection) {
        dest = cups().getNamedDest(connection.get(), nullptr, nullptr);
        if (dest && connection.broken()) {
            cups().freeDests(1, dest);
            dest = nullptr;
        }
    }
    if (dest) return std::unique_ptr<CupsPrinterPort>(new CupsPrinterPort(dest));
    const std::string why = connection.whyFailed();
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
    if (info_) cups().freeDestInfo(info_);
    info_ = nullptr;
    // The job's own connection may be stalled in the middle of its document: it goes first, and
    // the cancel has one of its own.
    connection_.reset();
    if (job_ > 0) cancelSpoolerJob(dest_, job_);
    job_ = 0;
}

void CupsPrinterPort::fail(const std::string& what) {
    // A stop ends the program only once the job is cancelled, as any other failure does.
    if (signals::pending()) {
        abandon();
        signals::actOnStop();
    }
    const std::string cause = connection_ ? connection_->whyFailed() : spoolerError();
    abandon();
    throw Failure("Cannot " + what + " on the spooler's printer \"" + name_ + "\": " + cause);
}

void CupsPrinterPort::open(const std::string& title) {
    abandon();
    connection_ = std::make_unique<SpoolerConnection>();
    http_t* http = connection_->get();
    if (!http) fail("start a printout");
    connection_->startCall();
    info_ = cups().copyDestInfo(http, dest_);
    if (!info_ || connection_->broken()) fail("start a printout");
    int job = 0;
    cups_option_t* options = nullptr;
    int count = 0;
    if (!media_.empty()) count = cups().addOption(CUPS_MEDIA, media_.c_str(), count, &options);
    connection_->startCall();
    const ipp_status_t created = cups().createDestJob(http, dest_, info_, &job, title.c_str(), count, options);
    cups().freeOptions(count, options);
    if (job > 0) job_ = job;
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || job <= 0 || connection_->broken()) fail("start a printout");
    connection_->startCall();
    const char* format = format_.empty() ? CUPS_FORMAT_RAW : format_.c_str();
    if (cups().startDestDocument(http, dest_, info_, job_, title.c_str(), format, 0, nullptr, 1) !=
            HTTP_STATUS_CONTINUE ||
        connection_->broken())
        fail("start a printout");
}

void CupsPrinterPort::write(std::string_view bytes) {
    if (bytes.empty()) return;
    connection_->startCall();
    // libcups buffers small writes and drops the buffer when a later flush fails, reporting success:
    // broken() is what tells.
    if (cups().writeRequestData(connection_->get(), bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE ||
        connection_->broken())
        fail("send a printout");
}

void CupsPrinterPort::close() {
    if (!connection_) return;
    // The last look at the stop flag before the job is handed over: a stop that came while the
    // last bytes went out cancels it, as one before would have.
    signals::actOnStop();
    connection_->startCall();
    // A response that never came leaves libcups's last status as it was, a success.
    if (cups().finishDestDocument(connection_->get(), dest_, info_) > IPP_STATUS_OK_EVENTS_COMPLETE ||
        connection_->broken())
        fail("finish a printout");
    job_ = 0;  // handed over: no longer ours to cancel
    abandon();
}

}  // namespace sw
