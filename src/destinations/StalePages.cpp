#include "destinations/StalePages.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "model/Failure.h"
#include "system/Descriptor.h"
#include "system/SystemCalls.h"

namespace sw {

bool namesPagePast(std::string_view name, const std::filesystem::path& first, std::size_t pages) {
    const std::string prefix = first.stem().string() + "-", suffix = first.extension().string();
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (number[0] == '0' || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // Compared as decimals, so that a number too long for any integer is still one past the run.
    const std::string least = std::to_string(pages < 1 ? 1 : pages);
    return number.size() != least.size() ? number.size() > least.size() : number > least;
}

void removePagesPast(SystemCalls& calls, const std::filesystem::path& first, std::size_t pages) {
    const std::string folder = first.has_parent_path() ? first.parent_path().string() : ".";
    auto unreadable = [&](int error) {
        return Failure(systemError("read the folder", folder, error) + " (to remove the pages of an earlier run)");
    };
    Descriptor opened(openRetrying(calls, folder.c_str(), O_RDONLY | O_DIRECTORY), calls);
    if (!opened) throw unreadable(errno);
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(opened.get()), ::closedir);
    if (!listing) throw unreadable(errno);
    opened.release();  // closedir closes it now
    std::vector<std::string> stale;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (!entry) break;
        struct stat status;
        // Not followed: a link of a page's name is not a page this program wrote.
        if (namesPagePast(entry->d_name, first, pages) &&
            ::fstatat(::dirfd(listing.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            stale.emplace_back(entry->d_name);
    }
    if (errno != 0) throw unreadable(errno);
    // unlinkat through the folder's descriptor, so that each name is the one listed in that very
    // folder; without AT_REMOVEDIR it never takes a folder that took a file's place meanwhile.
    for (const std::string& name : stale) {
        if (::unlinkat(::dirfd(listing.get()), name.c_str(), 0) == 0 || errno == ENOENT) continue;
        const int error = errno;
        throw Failure(systemError("remove", (first.parent_path() / name).string(), error) +
                      " (a page of an earlier run)");
    }
}

}  // namespace sw
