// A mailing list stopped while it prints: the stop's message says how many labels reached a
// printer file or device and which --from goes on from the first address not wholly printed.
#include <gtest/gtest.h>

#include <csignal>
#include <tuple>

#include "doubles/InProcessMerge.h"
#include "model/Failure.h"
#include "printing/ProgressLine.h"

namespace sw::test {
namespace {

// The printer file or device: the stop arrives in the write after `stopAt` of them, as it does in
// a wait for the printer.
class StoppingPort : public CapturedPrinterPort {
public:
    void write(std::string_view bytes) override {
        if (writes == stopAt) throw Interrupted(SIGINT);
        CapturedPrinterPort::write(bytes);
    }
    bool keepsWhatWasWritten() const override { return keeps; }
    int stopAt = 0;
    bool keeps = true;  // false: a spooler's job, cancelled by the stop
};

// The stop's message for the list with these options (the sheet 1 across, 2 lines of 34).
std::string stopped(const std::string& csv, std::vector<std::string> options, StoppingPort& port) {
    const commands::MergeOptions parsed = mergeOptions(std::move(options));
    WaitCountingDisplay display;
    SystemCalls calls;
    try {
        commands::printList(calls, parsed, {{1, 2, 34, 1, 0}, {}}, csv, port, display, stderr, false);
    } catch (const Interrupted& stop) {
        EXPECT_EQ(stop.signalNumber(), SIGINT);
        return stop.what();
    }
    return "not stopped";
}

std::string names(int count) {
    std::string csv = "n\n";
    for (int i = 1; i <= count; ++i) csv += "A" + std::to_string(i) + "\n";
    return csv;
}

TEST(MergeStop, ThePrinterFileSaysWhereToGoOnCountedAsFromCounts) {
    // A row of 2-line labels is three writes on a device: a stop in the seventh is in the third row.
    const struct {
        std::string csv;
        std::vector<std::string> options;
        int stopAt;
        std::string said;
    } cases[] = {
        {names(10), {"--across", "2"}, 6, "after 4 of 10 labels (resume with --from 5)"},
        {names(10), {"--across", "2", "--copies", "3"}, 6, "after 4 of 30 labels (resume with --from 2)"},
        {names(10), {"--across", "2", "--skip", "1", "--from", "3"}, 6, "after 3 of 8 labels (resume with --from 6)"},
        {names(10), {"--sort", "n", "--from", "2"}, 3, "after 1 of 9 labels (resume with --from 3)"},
        // A, A, C, D, D, D: B has no copies, so after both A the run goes on at C, address 3.
        {"n,c\nA,2\nB,0\nC,1\nD,3\n", {"--copies-from", "c"}, 6, "after 2 of 6 labels (resume with --from 3)"},
        {"n,c\nA,2\nB,0\nC,1\nD,3\n", {"--copies-from", "c"}, 17, "after 5 of 6 labels (resume with --from 4)"},
    };
    for (const auto& c : cases) {
        StoppingPort port;
        port.stopAt = c.stopAt;
        EXPECT_EQ(stopped(c.csv, c.options, port), "Stopped by signal: Interrupt " + c.said) << c.options[0];
    }
}

TEST(MergeStop, GatheredRowsTheStopDropsAreNotCounted) {
    // A regular file takes the gathered rows in batches: only the batches written count, and where
    // a batch ends inside a row (a sheet line of the full 80 columns goes line by line) that row
    // counts for none of its labels.
    const std::string csv = names(5000);
    for (const auto& [options, rowBytes, across] :
         {std::tuple{std::vector<std::string>{}, std::size_t{2 * 37 + 3}, std::size_t{1}},
          std::tuple{std::vector<std::string>{"--across", "2", "--chars", "39"}, std::size_t{2 * 84 + 3},
                     std::size_t{2}}}) {
        StoppingPort port;
        port.mayWait = false;
        port.stopAt = 1;
        const std::string said = stopped(csv, options, port);
        const std::uint64_t labels = port.received.size() / rowBytes * across;
        ASSERT_GT(labels, 0u);
        EXPECT_EQ(said, "Stopped by signal: Interrupt after " + print::grouped(labels) +
                            " of 5,000 labels (resume with --from " + std::to_string(labels + 1) + ")");
    }
}

TEST(MergeStop, NoHintWhereNothingWasPrintedOrTheSpoolerCancelsTheJob) {
    StoppingPort spooler;
    spooler.keeps = false;
    spooler.stopAt = 6;
    EXPECT_EQ(stopped(names(10), {}, spooler), "Stopped by signal: Interrupt");
    StoppingPort nothingYet;
    EXPECT_EQ(stopped(names(10), {}, nothingYet), "Stopped by signal: Interrupt");
}

}  // namespace
}  // namespace sw::test
