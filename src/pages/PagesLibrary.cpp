#include "pages/PagesLibrary.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/Failure.h"
#include "system/DynamicLibrary.h"

#ifndef STICKERWRITE_MODULE_DIR
#define STICKERWRITE_MODULE_DIR "lib/stickerwrite"
#endif

namespace sw::pages {
namespace {

constexpr const char* moduleName = "stickerwrite-pages.so";
constexpr std::size_t threadStack = std::size_t{1} << 20;
// What the first page takes beyond the loaded libraries, and some over: a 10,000-label run takes
// about 5 MB.
constexpr std::size_t headroom = std::size_t{16} << 20;

std::vector<std::filesystem::path> candidates() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto bin = executable.parent_path();
    return {bin / moduleName, bin.parent_path() / STICKERWRITE_MODULE_DIR / moduleName,
            bin.parent_path() / "lib" / "stickerwrite" / moduleName};
}

// The module's one entry point, and the maker it gives for this program's boundary.
struct Module {
    StickerwritePagesEntry entry = nullptr;
    Maker* maker = nullptr;

    static DynamicLibrary openLibrary() {
        // The page run draws on one thread, but pango, fontconfig and GLib start threads of their
        // own, and glibc gives each thread that allocates an arena of its own: 64 MB of address
        // space apiece, a run's virtual size thrice what it needs, and a run that fails under
        // ulimit -v where it would fit. The threads share the arenas there already.
        mallopt(M_ARENA_MAX, 1);
        // Their threads' stacks likewise: 8 MB of address space each by default (RLIMIT_STACK),
        // where font lookups take a few hundred KB at most.
        pthread_attr_t attributes;
        if (pthread_getattr_default_np(&attributes) == 0) {
            pthread_attr_setstacksize(&attributes, threadStack);
            pthread_setattr_default_np(&attributes);
            pthread_attr_destroy(&attributes);
        }
        for (const auto& path : candidates()) {
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) return DynamicLibrary(path.string());
        }
        // Where it was looked for, and how it gets there: a checkout builds it beside the
        // program, the package installs it.
        std::string folders;
        for (const auto& path : candidates())
            folders += (folders.empty() ? "" : ", ") + path.parent_path().lexically_normal().string();
        return DynamicLibrary::missing(std::string(moduleName) + " is not installed (looked in " +
                                       (folders.empty() ? "no folder: the program's own path is unknown" : folders) +
                                       "; make builds it beside the program, the package installs it)");
    }
    bool lookUp(DynamicLibrary& library) {
        if (library.find(entry, "stickerwrite_pages_maker")) maker = entry(boundaryVersion);
        return maker || library.reject(library.file() + " belongs to another version of the program");
    }
};

}  // namespace

Maker& maker() {
    const auto& module = LoadedLibrary<Module>::get();
    if (!module.ok()) throw Failure("Cannot make pages: " + module.error);
    // Fontconfig and pango start threads and fill their caches as the first page begins, and GLib
    // ends the process (SIGTRAP) when a thread cannot be made. Where the address space left
    // (ulimit -v) would not hold them, the run ends here, in words.
    if (void* room = mmap(nullptr, headroom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        room == MAP_FAILED)
        throw Failure(std::string("Cannot make pages: ") + outOfMemory);
    else munmap(room, headroom);
    return *module.calls.maker;
}

}  // namespace sw::pages
