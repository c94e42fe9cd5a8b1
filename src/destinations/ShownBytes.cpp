#include "destinations/ShownBytes.h"

#include "core/Printable.h"

namespace sw {
namespace {

// How many bytes at the end of `text` begin a UTF-8 sequence that goes on past it.
std::size_t cutSequence(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

std::string ShownBytes::add(std::string_view bytes) {
    held_.append(bytes);
    std::string shown;
    std::string_view rest = held_;
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(end + 2))
        (shown += printable(rest.substr(0, end))) += "\r\n";
    std::size_t keep = !rest.empty() && rest.back() == '\r' ? 1 : cutSequence(rest);
    shown += printable(rest.substr(0, rest.size() - keep));
    held_.erase(0, held_.size() - keep);
    return shown;
}

std::string ShownBytes::finish() {
    std::string shown = printable(held_);
    held_.clear();
    return shown;
}

}  // namespace sw
