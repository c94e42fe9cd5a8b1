#include "pages/PagesLibrary.h"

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
    return *module.calls.maker;
}

}  // namespace sw::pages
