#include "system/RemovedOnCrash.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>

namespace sw::signals {

// The entries form a list the handlers walk while the program may be adding to it: an entry is
// published whole by one atomic store of the head and never freed, only disarmed and then taken
// again by the next file whose name fits, so a handler never reads freed memory.
struct RemovedOnCrash::Entry {
    std::atomic<bool> armed{false};
    std::atomic<bool> taken{false};
    Entry* next = nullptr;
    std::size_t room = 0;
    char path[1];
};

namespace {

std::atomic<RemovedOnCrash::Entry*> head{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<void*>::is_always_lock_free);

}  // namespace

RemovedOnCrash::RemovedOnCrash(const std::string& path) {
    // A disarmed entry with room for the name, else a new one at the head.
    for (Entry* entry = head.load(); entry; entry = entry->next) {
        bool free = false;
        if (entry->room > path.size() && entry->taken.compare_exchange_strong(free, true)) {
            entry_ = entry;
            break;
        }
    }
    if (!entry_) {
        void* memory = ::operator new(sizeof(Entry) + path.size());
        entry_ = new (memory) Entry;
        entry_->room = path.size() + 1;
        entry_->taken = true;
        entry_->next = head.load();
        while (!head.compare_exchange_weak(entry_->next, entry_)) {
        }
    }
    std::memcpy(entry_->path, path.c_str(), path.size() + 1);
    entry_->armed.store(true);
}

RemovedOnCrash& RemovedOnCrash::operator=(RemovedOnCrash&& other) noexcept {
    if (this != &other) {
        keep();
        entry_ = other.entry_;
        other.entry_ = nullptr;
    }
    return *this;
}

void RemovedOnCrash::keep() {
    if (!entry_) return;
    entry_->armed.store(false);
    entry_->taken.store(false);
    entry_ = nullptr;
}

void removeFilesOnCrash() {
    for (RemovedOnCrash::Entry* entry = head.load(); entry; entry = entry->next)
        if (entry->armed.exchange(false)) ::unlink(entry->path);
}

}  // namespace sw::signals
