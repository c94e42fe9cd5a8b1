#include "cli/Exit.h"

#include <cstdio>
#include <new>

#include "core/Printable.h"
#include "system/Signals.h"

namespace sw::cli {

int report(std::exception_ptr ended, const Command* command) {
    try {
        std::rethrow_exception(ended);
    } catch (const Interrupted& stop) {
        std::fprintf(stderr, "stickerwrite: %s\n", stop.what());
        return 128 + stop.signalNumber();
    } catch (const Failure& failure) {
        const std::string message = printable(failure.what());
        if (failure.status() == usageStatus && command) {
            std::fprintf(stderr, "stickerwrite %.*s: %s\n", static_cast<int>(command->name.size()),
                         command->name.data(), message.c_str());
            std::fwrite(command->usage.data(), 1, command->usage.size(), stderr);
        } else if (!message.empty()) {
            std::fprintf(stderr, "stickerwrite: %s\n", message.c_str());
        }
        return failure.status();
    } catch (const std::bad_alloc&) {
        std::fputs("stickerwrite: out of memory\n", stderr);
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "stickerwrite: %s\n", printable(failure.what()).c_str());
        return 1;
    }
}

int runCommand(const Command& command, int argc, char** argv, const std::function<void(std::string_view)>& answer,
               const std::function<int(const Parsed&)>& body) {
    try {
        const signals::Installation handlers(signals::Installation::Quit::stop);
        const Parsed parsed = parse(command, argc, argv);
        if (parsed.has("help")) {
            answer(help(command));
            return 0;
        }
        const int status = body(parsed);
        // A stop that came after the last look, once the output was in place: it stays, and the
        // command still ends by the signal, so that a shell loop around it stops too.
        signals::actOnStop();
        return status;
    } catch (const Interrupted& stop) {
        // The handlers are gone and the printout cancelled by now: the parent is told of the stop
        // as a death by it, so that a shell loop around the command stops too.
        report(std::current_exception(), &command);
        signals::endBySignal(stop.signalNumber());
    } catch (...) {
        return report(std::current_exception(), &command);
    }
}

}  // namespace sw::cli
