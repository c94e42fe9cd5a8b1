// Files of any size and shape: where fields and rows lie in a table of many 64 KiB pieces and
// lines far apart, and the limit on what is read, looked at before a regular file is read and
// reached by a stream that has not ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "addressfiles/Csv.h"
#include "labels/Sources.h"
#include "model/Failure.h"
#include "system/SystemCalls.h"

namespace sw::labels {
namespace {

SystemCalls realCalls;

TEST(TableStorage, FieldsAndLinesOfRowsOfEveryLength) {
    // Rows past 64 KiB with fields on both sides of its boundaries, empty fields, blank lines
    // before a row from none to many (255 and more kept aside), a quoted field over lines.
    struct Row {
        std::vector<std::string> fields;
        std::size_t blankLinesBefore;
    };
    const std::vector<Row> rows = {
        {{"a"}, 0},
        {{std::string(70000, 'b'), "c", std::string(200000, 'd'), "", "e"}, 1},
        {{"", "", "f"}, 254},
        {{"g"}, 255},
        {{std::string(65535, 'h'), "i"}, 300},
        {{"j\nk\nl", "m"}, 0},
        {{"n"}, 2},
    };
    std::string file;
    std::vector<std::uint32_t> lines;
    std::uint32_t line = 1;
    for (const Row& row : rows) {
        file.append(row.blankLinesBefore, '\n');
        line += static_cast<std::uint32_t>(row.blankLinesBefore);
        lines.push_back(line);
        for (std::size_t c = 0; c < row.fields.size(); ++c) {
            if (c > 0) file += ',';
            const bool quoted = row.fields[c].find('\n') != std::string::npos;
            file += quoted ? '"' + row.fields[c] + '"' : row.fields[c];
            for (const char ch : row.fields[c]) line += ch == '\n';
        }
        file += '\n';
        ++line;
    }
    // Many short rows after them: lines kept block by block, far past the first pieces.
    for (int i = 0; i < 200000; ++i) file += i % 3 == 0 ? "x,y\n\n" : "x,y\n";
    const addressfiles::CsvTable table = addressfiles::readCsv(file, ',', "list.csv");
    ASSERT_EQ(table.rows.size(), rows.size() + 200000);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const addressfiles::CsvRow row = table.rows[r];
        EXPECT_EQ(row.line, lines[r]) << "row " << r;
        ASSERT_EQ(row.fieldCount, rows[r].fields.size()) << "row " << r;
        for (std::size_t c = 0; c < row.fieldCount; ++c)
            EXPECT_EQ(table.field(row, c), rows[r].fields[c]) << "row " << r << " field " << c;
        EXPECT_EQ(table.field(row, row.fieldCount), "");
    }
    for (std::uint32_t i = 0; i < 200000; i += 9973) {
        const addressfiles::CsvRow row = table.rows[rows.size() + i];
        EXPECT_EQ(row.line, line + i + i / 3 + (i % 3 != 0)) << "short row " << i;
        EXPECT_EQ(table.field(row, 1), "y");
    }
}

// A file of `size` bytes in the test's own directory, removed at the end.
class Scratch {
public:
    explicit Scratch(std::uint64_t size) : path_(std::string(::testing::TempDir()) + "boundsXXXXXX") {
        const int fd = ::mkstemp(path_.data());
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);  // sparse: no disk for the big one
        ::close(fd);
    }
    ~Scratch() { ::unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string failureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "";
}

TEST(ReadLimit, ARegularFileIsMeasuredBeforeItIsRead) {
    const std::string refused = "Cannot read list.csv: it is larger than 4 GiB";
    // 5 GiB read would take its time and its memory; refused at once.
    const Scratch huge(std::uint64_t{5} << 30);
    EXPECT_EQ(failureOf([&] { readWhole(realCalls, huge.path(), "list.csv"); }), refused);
    const Scratch exactly(1000), over(1001);
    EXPECT_EQ(readWhole(realCalls, exactly.path(), "list.csv", 1000).size(), 1000u);
    EXPECT_EQ(failureOf([&] { readWhole(realCalls, over.path(), "list.csv", 1000); }), refused);
}

TEST(ReadLimit, AStreamStopsAtTheLimitWithoutWaitingForItsEnd) {
    for (const std::size_t sent : {std::size_t{3} << 20, (std::size_t{3} << 20) + 1}) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::atomic<bool> closedEarly{false};
        std::atomic<bool> readerDone{false};
        // Writes `sent` bytes; past the limit it keeps the stream open until the reader is done
        // (or ten seconds), as a stream that goes on would.
        std::thread writer([&] {
            const std::string bytes(sent, 'x');
            for (std::size_t at = 0; at < bytes.size();) {
                const ssize_t put = ::write(ends[1], bytes.data() + at, bytes.size() - at);
                if (put <= 0) break;
                at += static_cast<std::size_t>(put);
            }
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (sent > (std::size_t{3} << 20) && !readerDone && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            closedEarly = !readerDone;
            ::close(ends[1]);
        });
        const std::string path = "/proc/self/fd/" + std::to_string(ends[0]);
        std::string failure, read;
        try {
            read = readWhole(realCalls, path, "standard input", std::size_t{3} << 20);
        } catch (const Failure& e) {
            failure = e.what();
        }
        readerDone = true;
        writer.join();
        ::close(ends[0]);
        if (sent == (std::size_t{3} << 20)) {
            EXPECT_EQ(read.size(), sent);
            EXPECT_EQ(failure, "");
        } else {
            EXPECT_EQ(failure, "Cannot read standard input: it is larger than 4 GiB");
            EXPECT_FALSE(closedEarly) << "the reader waited for the stream's end";
        }
    }
}

}  // namespace
}  // namespace sw::labels
