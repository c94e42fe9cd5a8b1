#include "core/SmallTerminal.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace sw {
namespace {

// The paragraphs' words filled into lines of at most `width`; nothing when a word is longer.
std::optional<std::vector<std::string>> wrapped(const std::vector<std::string>& paragraphs, std::size_t width) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            if (word.size() > width) return std::nullopt;
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> smallTerminalNotice(int width, int height) {
    const std::size_t columns = static_cast<std::size_t>(std::max(width, 1));
    const std::size_t rows = static_cast<std::size_t>(std::max(height, 1));
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    const std::vector<std::vector<std::string>> forms = {
        {"Stickerwrite ][ needs a terminal of at least 80 x 24.", "This one is " + size + ": please enlarge it."},
        {"Enlarge to 80 x 24"},
        {"80 x 24"},
    };
    for (const auto& form : forms) {
        const auto lines = wrapped(form, columns);
        if (lines && lines->size() <= rows) return *lines;
    }
    std::vector<std::string> lines{"80x24"};
    lines.front().resize(std::min(columns, lines.front().size()));
    return lines;
}

}  // namespace sw
