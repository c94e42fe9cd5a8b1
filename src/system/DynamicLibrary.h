#pragma once

// Shared libraries opened at run time rather than linked: a machine without one still runs the
// program, and start-up pays nothing for a library until the first call that needs it.
#include <string>
#include <utility>

namespace sw {

// One open library (dlopen), closed when the handle goes.
class DynamicLibrary {
public:
    // Opens a library by file name, searched for as the dynamic linker searches, or by path, with
    // every symbol bound now (RTLD_NOW) and none shared with later loads (RTLD_LOCAL). isOpen() is
    // false, and error() says why, where it cannot be opened.
    explicit DynamicLibrary(const std::string& file);
    // A library that was never opened, for the reason given: one looked for and not found.
    static DynamicLibrary missing(std::string why);
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    const std::string& file() const { return file_; }
    // Why the library, or the last symbol asked for, cannot be used; empty while nothing failed.
    const std::string& error() const { return error_; }

    // The address of a symbol, or null with error() naming it and the library.
    void* symbol(const char* name);
    // Looks a function up into a typed pointer; false where the library lacks it.
    template <typename Function>
    bool find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }
    // Records that the library, though open, will not do (built for another version, say).
    bool reject(std::string why);

private:
    DynamicLibrary() = default;
    void* handle_ = nullptr;
    std::string file_;
    std::string error_;
};

// A library's functions as a table of typed pointers, looked up once for the whole process.
// Table is a struct of function pointers with
//     static DynamicLibrary openLibrary();  // the library, opened
//     bool lookUp(DynamicLibrary& library);  // library.find(member, "name") for each
template <typename Table>
struct LoadedLibrary {
    Table calls{};  // every function of the table, when ok
    bool opened = false;
    std::string error;  // why not: the library that did not open, or the function it lacks
    bool ok() const { return error.empty(); }

    // The table, loaded on the first call from any thread while the others wait for it (a
    // function's static is made once). The library then stays mapped until the process ends:
    // a worker thread left running at exit may still be inside it while statics are destroyed.
    static const LoadedLibrary& get() {
        static const LoadedLibrary* const loaded = new LoadedLibrary(Table::openLibrary());
        return *loaded;
    }

private:
    explicit LoadedLibrary(DynamicLibrary library) : library_(std::move(library)) {
        opened = library_.isOpen();
        if (!opened || !calls.lookUp(library_)) {
            error = library_.error().empty() ? library_.file() + " cannot be used" : library_.error();
            calls = Table{};
        }
    }
    DynamicLibrary library_;
};

}  // namespace sw
