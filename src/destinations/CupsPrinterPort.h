#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "destinations/SpoolerWait.h"
#include "model/Printer.h"

struct cups_dest_s;
struct _cups_dinfo_s;

namespace sw {

// A printout as one job (raw unless told otherwise) on a destination of the print spooler (CUPS): the job is made when
// the printout opens, the bytes go to it unchanged, and it is handed to the printer when the
// printout closes. A spooler that is down, rejects the job or fails in the middle is a Failure
// naming the destination and giving the spooler's own words.
class CupsPrinterPort : public PrinterPort {
public:
    // The user's default destination, as lp finds it (LPDEST, PRINTER, lpoptions, the server's
    // default), or nothing when there is none or no spooler runs. A destination the user names
    // (environment or lpoptions) that the spooler cannot be asked about is a Failure.
    static std::unique_ptr<CupsPrinterPort> defaultDestination();

    ~CupsPrinterPort() override;
    CupsPrinterPort(const CupsPrinterPort&) = delete;
    CupsPrinterPort& operator=(const CupsPrinterPort&) = delete;

    const std::string& destination() const { return name_; }
    // The next jobs' document format ("application/pdf"; raw unless set) and, where not empty,
    // the media the spooler is to print them on ("na_letter_8.5x11in").
    void setDocument(std::string format, std::string media) {
        format_ = std::move(format);
        media_ = std::move(media);
    }
    void open(const std::string& title) override;
    void write(std::string_view bytes) override;
    void close() override;

private:
    explicit CupsPrinterPort(cups_dest_s* dest);
    // Ends the job half sent, if any, and lets go of the connection.
    void abandon();
    // Ends the printout with a Failure saying why the call just made failed (Interrupted at a stop).
    [[noreturn]] void fail(const std::string& what);

    cups_dest_s* dest_;
    std::string name_;
    std::unique_ptr<SpoolerConnection> connection_;
    _cups_dinfo_s* info_ = nullptr;
    int job_ = 0;
    std::string format_, media_;
};

}  // namespace sw
