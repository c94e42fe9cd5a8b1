#include "merge/WarningsInTurn.h"

#include "core/Printable.h"

namespace sw::merge {

namespace {

// What a stretch waiting for its turn ends in when another has failed.
struct Abandoned {};

}  // namespace

void WarningsInTurn::add(std::size_t stretch, const std::string& line) {
    Held& held = held_[stretch];
    (held.text += printable(line)) += '\n';
}

void WarningsInTurn::addressDone(std::size_t stretch) {
    Held& held = held_[stretch];
    if (held.text.empty()) return;
    if (!held.turn && turn_.load() != stretch && held.text.size() < buffer) return;
    waitForTurn(stretch);
    write(held);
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
    std::fwrite(held.text.data(), 1, held.text.size(), out_);
    held.text.clear();
}

}  // namespace sw::merge
