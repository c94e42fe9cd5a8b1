#pragma once

// Where the bytes of a run of pages go: a file, standard output or the spooler. A sink's own failure (a full disk, the
// spooler gone, Ctrl+C) is kept and thrown again once the page module has returned: no exception crosses into it.
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "pages/PageMaker.h"

namespace sw {
class SystemCalls;
}  // namespace sw

namespace sw::stocks {
struct Stock;
}

namespace sw {

class PageSink : public pages::Sink {
public:
    virtual ~PageSink() = default;
    bool startPage(std::size_t number) final {
        return guarded([&] { beginPage(number); });
    }
    bool write(const unsigned char* bytes, std::size_t size) final {
        return guarded([&] { put(std::string_view(reinterpret_cast<const char*>(bytes), size)); });
    }
    // Throws what stopped the sink, if anything did.
    void rethrow() {
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }
    // The document is whole: the job or the file is handed over.
    virtual void complete() = 0;
    // The run is given up: nothing more is taken, and what was made goes with the sink.
    void refuse() {
        if (!failure_) failure_ = std::make_exception_ptr(std::runtime_error("given up"));
    }

protected:
    virtual void beginPage(std::size_t) {}
    virtual void put(std::string_view bytes) = 0;

private:
    template <typename Call>
    bool guarded(Call call) {
        if (failure_) return false;
        try {
            call();
            return true;
        } catch (...) {
            failure_ = std::current_exception();
            return false;
        }
    }
    std::exception_ptr failure_;
};

// Whether --output names PNG pages (FILE.png) rather than a PDF, by its extension in any case:
// x.PNG is a PNG as x.png is.
bool namesPngPages(std::string_view file);

// FILE.pdf, or FILE.png with page k in FILE-k.png, each file put in place (see OutputFile) only
// when the run completes: a run that does not finish leaves the files it was to replace as they
// were, and one that does removes the pages past its last that an earlier, longer run left.
std::unique_ptr<PageSink> fileSink(SystemCalls& calls, const std::filesystem::path& path);
// Standard output, whatever it is; a reader that went away ends the command as a filter's.
std::unique_ptr<PageSink> standardOutputSink(SystemCalls& calls);
// One PDF job on the destination lp would use, titled so, on the stock's media; the job made
// with the first byte and cancelled unless the run completes. A Failure when there is no
// destination.
std::unique_ptr<PageSink> spoolerSink(const stocks::Stock& stock, const std::string& title);

// The destination of a run's pages: FILE.pdf or FILE.png when `output` names one, standard
// output for a dry run, else one job on the spooler (a Failure when it has no destination).
std::unique_ptr<PageSink> pageSink(SystemCalls& calls, const std::string& output, bool dryRun,
                                   const stocks::Stock& stock, const std::string& title);

}  // namespace sw
