#include "destinations/PageSinks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <deque>
#include <vector>

#include "cli/StopSignalDisplay.h"
#include "model/Failure.h"
#include "core/AsciiCase.h"
#include "destinations/CupsPrinterPort.h"
#include "destinations/FilePrinterPort.h"
#include "destinations/OutputFile.h"
#include "destinations/StalePages.h"
#include "destinations/StandardOutput.h"
#include "stocks/Stock.h"
#include "system/FreshFile.h"
#include "system/Signals.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

class FileSink : public PageSink {
public:
    FileSink(SystemCalls& calls, std::filesystem::path path)
        : calls_(calls), path_(std::move(path)), png_(namesPngPages(path_.string())) {}
    // A run not completed goes with its files: what stood under their names stays as it was.
    void complete() override {
        for (OutputFile& file : files_) file.seal();
        // The last look at the stop flag: a stop from here on finds the output in place, and
        // still ends the command by the signal once it returns.
        signals::actOnStop();
        std::vector<std::filesystem::path> folders;
        for (OutputFile& file : files_) {
            std::filesystem::path renamed;
            file.commit(renamed);
            const std::filesystem::path folder = renamed.parent_path();
            if (!renamed.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
                folders.push_back(folder);
                if (const int error = syncDirectoryOf(calls_, renamed))
                    throw Failure(systemError("write", file.name(), error));
            }
        }
        // Only once every page is in place: a run that fails leaves the earlier run's pages be.
        if (png_) removePagesPast(calls_, path_, files_.size());
    }

private:
    void beginPage(std::size_t number) override {
        if (number > 1 && !png_) return;
        // A page done is on the disk and its descriptor given back, so that a long run of pages
        // does not hold one descriptor a page until the end.
        if (!files_.empty()) files_.back().seal();
        std::string name = path_.string();
        if (number > 1)
            name = (path_.parent_path() /
                    (path_.stem().string() + "-" + std::to_string(number) + path_.extension().string()))
                       .string();
        files_.emplace_back(calls_, std::move(name));
    }
    void put(std::string_view bytes) override {
        if (const int error = writeWaiting(calls_, files_.back().fd(), bytes, watch_); error != 0)
            throw Failure(systemError("write", files_.back().name(), error));
    }

    SystemCalls& calls_;
    std::filesystem::path path_;
    bool png_;
    std::deque<OutputFile> files_;  // a deque: an OutputFile is never moved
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
