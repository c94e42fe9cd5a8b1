#include "pages/PagesLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/Failure.h"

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

Maker* load(std::string& why) {
    for (const auto& path : candidates()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* text = dlerror();
            why = text ? text : path.string();
            return nullptr;
        }
        auto entry = reinterpret_cast<StickerwritePagesEntry>(dlsym(module, "stickerwrite_pages_maker"));
        Maker* found = entry ? entry(boundaryVersion) : nullptr;
        if (!found) why = path.string() + " belongs to another version of the program";
        return found;
    }
    why = std::string(moduleName) + " is not installed";
    return nullptr;
}

}  // namespace

Maker& maker() {
    static std::string why;
    static Maker* const found = load(why);
    if (!found) throw Failure("Cannot make pages: " + why);
    return *found;
}

}  // namespace sw::pages
