#include "labels/WarningsInTurn.h"

#include <cstring>

#include "core/Printable.h"

namespace sw::labels {

namespace {

// What a stretch waiting for its turn ends in when another has failed.
struct Abandoned {};

}  // namespace

void WarningsInTurn::add(std::size_t stretch, const std::string& line) {
    Held& held = held_[stretch];
    (held.text += printable(line)) += '\n';
    held.runLast = false;
}

void WarningsInTurn::addReplaced(std::size_t stretch, std::uint32_t row) {
    Held& held = held_[stretch];
    if (held.runLast && held.runEnd == row) {
        std::uint32_t count;
        std::memcpy(&count, held.text.data() + held.text.size() - 4, 4);
        ++count;
        std::memcpy(held.text.data() + held.text.size() - 4, &count, 4);
    } else {
        const std::uint32_t count = 1;
        char record[runBytes] = {};
        std::memcpy(record + 1, &row, 4);
        std::memcpy(record + 5, &count, 4);
        held.text.append(record, runBytes);
        held.runLast = true;
    }
    held.runEnd = row + 1;
}

void WarningsInTurn::addressDone(std::size_t stretch) {
    Held& held = held_[stretch];
    if (held.text.empty()) return;
    // In its turn, at once where nothing was written for a while, else gathered for a moment:
    // standard error has no buffer of its own, and a write for each address of a list that
    // warns of every one costs more than its checking.
    const bool full = held.text.size() >= buffer;
    if (!full && !held.turn && turn_.load() != stretch) return;
    const auto now = std::chrono::steady_clock::now();
    if (!full && now - held.written < gathering) return;
    waitForTurn(stretch);
    write(held);
    held.written = now;
}

void WarningsInTurn::finish(std::size_t stretch) {
    waitForTurn(stretch);
    write(held_[stretch]);
    std::string().swap(held_[stretch].text);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        turn_ = stretch + 1;
    }
    turnChanged_.notify_all();
}

void WarningsInTurn::abandon(std::exception_ptr why) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!failed_) failed_ = why;
    }
    turnChanged_.notify_all();
}

void WarningsInTurn::rethrow() {
    if (failed_) std::rethrow_exception(failed_);
}

void WarningsInTurn::waitForTurn(std::size_t stretch) {
    Held& held = held_[stretch];
    if (held.turn) return;
    std::unique_lock<std::mutex> lock(mutex_);
    turnChanged_.wait(lock, [&] { return turn_ == stretch || failed_; });
    if (turn_ != stretch) throw Abandoned{};
    held.turn = true;
}

void WarningsInTurn::write(Held& held) {
    std::string_view text = held.text;
    std::string lines;
    while (!text.empty()) {
        const std::size_t run = std::min(text.find('\0'), text.size());
        std::fwrite(text.data(), 1, run, out_);
        text.remove_prefix(run);
        if (text.size() < runBytes) break;
        std::uint32_t row, count;
        std::memcpy(&row, text.data() + 1, 4);
        std::memcpy(&count, text.data() + 5, 4);
        text.remove_prefix(runBytes);
        for (std::uint32_t r = row; r != row + count; ++r) {
            replacedLine_(r, lines);
            if (lines.size() >= buffer || r + 1 == row + count) {
                std::fwrite(lines.data(), 1, lines.size(), out_);
                lines.clear();
            }
        }
    }
    held.text.clear();
    held.runLast = false;
}

}  // namespace sw::labels
