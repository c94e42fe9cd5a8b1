#include "destinations/PageSinks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "cli/StopSignalDisplay.h"
#include "model/Failure.h"
#include "core/AsciiCase.h"
#include "destinations/CupsPrinterPort.h"
#include "destinations/FilePrinterPort.h"
#include "destinations/StalePages.h"
#include "destinations/StandardOutput.h"
#include "stocks/Stock.h"
#include "system/Descriptor.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

class FileSink : public PageSink {
public:
    FileSink(SystemCalls& calls, std::filesystem::path path)
        : calls_(calls), path_(std::move(path)), png_(namesPngPages(path_.string())) {}
    ~FileSink() override {
        closeFile();
        if (!completed_)
            for (const auto& made : made_) ::unlink(made.c_str());
    }
    void complete() override {
        if (const int error = fd_.close(); error != 0) throw Failure(systemError("write", current_, error));
        completed_ = true;
        // Only once every page is written: a run that fails leaves the earlier run's pages be.
        if (png_) removePagesPast(calls_, path_, made_.size());
    }

private:
    void beginPage(std::size_t number) override {
        if (number > 1 && !png_) return;
        closeFile();
        current_ = path_.string();
        if (number > 1)
            current_ = (path_.parent_path() /
                        (path_.stem().string() + "-" + std::to_string(number) + path_.extension().string()))
                           .string();
        fd_ = Descriptor(openRetrying(calls_, current_.c_str(), O_WRONLY | O_CREAT | O_TRUNC), calls_);
        if (!fd_) throw Failure(systemError("create", current_, errno));
        made_.push_back(current_);
    }
    void put(std::string_view bytes) override {
        if (const int error = writeWaiting(calls_, fd_.get(), bytes, watch_); error != 0)
            throw Failure(systemError("write", current_, error));
    }
    void closeFile() { fd_.reset(); }

    SystemCalls& calls_;
    std::filesystem::path path_;
    bool png_;
    std::string current_;
    std::vector<std::string> made_;
    Descriptor fd_;
    bool completed_ = false;
    cli::StopSignalDisplay watch_;
};

class StandardOutputSink : public PageSink {
public:
    explicit StandardOutputSink(SystemCalls& calls) : calls_(calls) {}
    void complete() override {}

private:
    void put(std::string_view bytes) override { writeStandardOutput(calls_, bytes, watch_); }
    SystemCalls& calls_;
    cli::StopSignalDisplay watch_;
};

class SpoolerSink : public PageSink {
public:
    SpoolerSink(std::unique_ptr<CupsPrinterPort> port, const stocks::Stock& stock, std::string title)
        : port_(std::move(port)), title_(std::move(title)) {
        port_->setDocument("application/pdf", stock.pwgMedia);
    }
    void complete() override {
        if (open_) port_->close();
    }

private:
    void put(std::string_view bytes) override {
        if (!open_) port_->open(title_);
        open_ = true;
        port_->write(bytes);
    }
    // Its destructor cancels a job that was not closed.
    std::unique_ptr<CupsPrinterPort> port_;
    std::string title_;
    bool open_ = false;
};

}  // namespace

bool namesPngPages(std::string_view file) {
    return equalsIgnoringAsciiCase(std::filesystem::path(file).extension().string(), ".png");
}

std::unique_ptr<PageSink> fileSink(SystemCalls& calls, const std::filesystem::path& path) {
    return std::make_unique<FileSink>(calls, path);
}

std::unique_ptr<PageSink> standardOutputSink(SystemCalls& calls) { return std::make_unique<StandardOutputSink>(calls); }

std::unique_ptr<PageSink> spoolerSink(const stocks::Stock& stock, const std::string& title) {
    // A page printer is never the printer file: that is a character printer.
    auto port = CupsPrinterPort::defaultDestination();
    if (!port)
        throw Failure("no printer for pages: the spooler has no destination (--output FILE.pdf writes them to a file)");
    return std::make_unique<SpoolerSink>(std::move(port), stock, title);
}

std::unique_ptr<PageSink> pageSink(SystemCalls& calls, const std::string& output, bool dryRun,
                                   const stocks::Stock& stock, const std::string& title) {
    if (!output.empty()) return fileSink(calls, output);
    if (dryRun) return standardOutputSink(calls);
    return spoolerSink(stock, title);
}

}  // namespace sw
