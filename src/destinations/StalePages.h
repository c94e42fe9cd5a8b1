#pragma once

// PNG pages go one a file, FILE.png and then FILE-2.png, FILE-3.png ...: a shorter run after a
// longer one leaves the longer one's last pages beside its own unless they are taken away.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace sw {

class SystemCalls;

// Whether `name` is how the pages of `first` (FILE.png) name a page past `pages`: FILE-K.png in
// full, K in decimal without leading zeros and above `pages` (and 1), the stem and extension as
// they are written in `first`.
bool namesPagePast(std::string_view name, const std::filesystem::path& first, std::size_t pages);

// Removes the regular files of `first`'s folder, that folder only, that namesPagePast takes; a
// link, a folder or anything else of such a name stays. A Failure naming the folder or the file
// when one cannot be read or removed.
void removePagesPast(SystemCalls& calls, const std::filesystem::path& first, std::size_t pages);

}  // namespace sw
