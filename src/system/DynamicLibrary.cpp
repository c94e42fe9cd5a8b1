/*
 * Holds one dlopen handle that moves from object to object and is closed once, by its last holder.
 * Opening, symbol() and reject() all report through error_, where the latest failure replaces the
 * one before.
 */
#include "system/DynamicLibrary.h"

#include <dlfcn.h>

namespace sw {

DynamicLibrary::DynamicLibrary(const std::string& file) : file_(file) {
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // dlerror's text names the file and what failed: not found, or a library it needs.
        const char* text = dlerror();
        error_ = text ? text : file;
    }
}

DynamicLibrary DynamicLibrary::missing(std::string why) {
    DynamicLibrary library;
    library.error_ = std::move(why);
    return library;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) dlclose(handle_);
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), file_(std::move(other.file_)), error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        // Addresses found through the old library must not be used after this, as it may be
        // unmapped.
        if (handle_) dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        file_ = std::move(other.file_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void* DynamicLibrary::symbol(const char* name) {
    // Leaves error_ alone, so the reason the library did not open survives later lookups.
    if (!handle_) return nullptr;
    void* address = dlsym(handle_, name);
    if (!address) error_ = file_ + " has no " + name;
    return address;
}

// Returns false so a caller can record the reason and fail in one statement.
bool DynamicLibrary::reject(std::string why) {
    error_ = std::move(why);
    return false;
}

}  // namespace sw
