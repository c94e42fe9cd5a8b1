/* Preloaded into the real program by the tests: the nth call of one kind on the file of one name
 * fails with a chosen errno, or the process is killed there (SIGKILL) to stand for a crash.
 *
 *   FAULT_FILE   the file's name, without directory (STKRWRIT.LBS); a name ending in * stands
 *                for every name beginning with what is before it (STKRWRIT.LBS.* for the fresh
 *                file a delete writes beside the library), * alone for every file
 *   FAULT_CALL   open, read, pread, write, pwrite, fdatasync, fsync or rename (of the file, from
 *                its name); mkostemp counts as an open; tcgetattr and sigaction, which have no
 *                file, strike whatever FAULT_FILE says
 *   FAULT_COUNT  which call of that kind on that file fails, from 1
 *   FAULT_ERRNO  ENOSPC, EIO, EACCES, EROFS or EINVAL; or FAULT_KILL=1 to die at that call instead; or
 *   FAULT_PAUSE  a path: at that call the shim creates the file there, waits for a signal and
 *                then makes the call as asked, so that a test can signal the program inside it
 *   FAULT_STRUCK a path: the shim creates the file there when the fault strikes, as proof
 *   FAULT_OVERFLOW=1 to overflow the stack at that call instead, as a runaway recursion would
 *   FAULT_HANG   a path: from that call on, every call of that kind on the file creates the file
 *                there, waits for a signal and fails with EINTR, as a call on a stuck device does
 *   FAULT_NFS_LOCKS  any value: flock keeps NFS's rule, where an exclusive lock needs a file
 *                open for writing (EBADF otherwise, a directory included)
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

// Laid out by hand: the calls it stands in for, a short one a line, and the macros that make
// the open family.
// clang-format off
#define MAX_FDS 1024

static char named[MAX_FDS];
static int seen;

static const char *setting(const char *name) {
    const char *value = getenv(name);
    return value ? value : "";
}

static void *next(const char *symbol) {
    return dlsym(RTLD_NEXT, symbol);
}

static int matchesName(const char *path) {
    const char *file = setting("FAULT_FILE");
    const char *slash = strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    size_t length = strlen(file);
    if (length > 0 && file[length - 1] == '*') return strncmp(name, file, length - 1) == 0;
    return *file && strcmp(name, file) == 0;
}

/* Creates an empty file for the test to find, when a path is given. */
static void mark(const char *path) {
    int (*realOpen)(const char *, int, ...);
    int (*realClose)(int);
    void *found = next("open");
    int fd;
    if (!*path) return;
    memcpy(&realOpen, &found, sizeof realOpen);
    found = next("close");
    memcpy(&realClose, &found, sizeof realClose);
    fd = realOpen(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) realClose(fd);
}

/* Calls itself until the stack is gone; the frames are kept so that it cannot become a loop. */
static int deeper(volatile char *above, unsigned long depth) {
    volatile char frame[4096];
    frame[0] = above ? above[0] : 1;
    if (depth == ~0ul) return frame[0];
    return deeper(frame, depth + 1) + frame[1];
}

static int errorNumber(void) {
    const char *name = setting("FAULT_ERRNO");
    if (strcmp(name, "EINVAL") == 0) return EINVAL;
    if (strcmp(name, "ENOSPC") == 0) return ENOSPC;
    if (strcmp(name, "EACCES") == 0) return EACCES;
    if (strcmp(name, "EROFS") == 0) return EROFS;
    return EIO;
}

/* True when this call is the one to fail; errno is then set, or the process is gone. */
static int strikes(const char *call) {
    if (strcmp(setting("FAULT_CALL"), call) != 0) return 0;
    ++seen;
    if (*setting("FAULT_HANG") && seen >= atoi(setting("FAULT_COUNT"))) {
        mark(setting("FAULT_HANG"));
        pause();
        errno = EINTR;
        return 1;
    }
    if (seen != atoi(setting("FAULT_COUNT"))) return 0;
    mark(setting("FAULT_STRUCK"));
    if (*setting("FAULT_KILL")) kill(getpid(), SIGKILL);
    if (*setting("FAULT_OVERFLOW")) return deeper(NULL, 0);
    if (*setting("FAULT_PAUSE")) {
        /* Waits in the call until a signal has been handled. */
        mark(setting("FAULT_PAUSE"));
        pause();
        return 0;
    }
    errno = errorNumber();
    return 1;
}

static int onNamed(int fd) {
    return fd >= 0 && fd < MAX_FDS && named[fd];
}

static int opened(int fd, const char *path) {
    if (fd >= 0 && fd < MAX_FDS) named[fd] = (char)matchesName(path);
    return fd;
}

static mode_t modeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(arguments, int) : 0;
}

#define OPEN_LIKE(NAME)                                                              \
    int NAME(const char *path, int flags, ...) {                                    \
        int (*real)(const char *, int, ...);                                        \
        void *found = next(#NAME);                                                  \
        va_list arguments;                                                          \
        mode_t mode;                                                                \
        memcpy(&real, &found, sizeof real);                                         \
        va_start(arguments, flags);                                                 \
        mode = modeOf(flags, arguments);                                            \
        va_end(arguments);                                                          \
        if (matchesName(path) && strikes("open")) return -1;                        \
        return opened(real(path, flags, mode), path);                               \
    }
OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(NAME)                                                            \
    int NAME(int directory, const char *path, int flags, ...) {                     \
        int (*real)(int, const char *, int, ...);                                   \
        void *found = next(#NAME);                                                  \
        va_list arguments;                                                          \
        mode_t mode;                                                                \
        memcpy(&real, &found, sizeof real);                                         \
        va_start(arguments, flags);                                                 \
        mode = modeOf(flags, arguments);                                            \
        va_end(arguments);                                                          \
        if (matchesName(path) && strikes("open")) return -1;                        \
        return opened(real(directory, path, flags, mode), path);                    \
    }
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

int close(int fd) {
    int (*real)(int);
    void *found = next("close");
    memcpy(&real, &found, sizeof real);
    if (fd >= 0 && fd < MAX_FDS) named[fd] = 0;
    return real(fd);
}

ssize_t read(int fd, void *into, size_t length) {
    ssize_t (*real)(int, void *, size_t);
    void *found = next("read");
    memcpy(&real, &found, sizeof real);
    if (onNamed(fd) && strikes("read")) return -1;
    return real(fd, into, length);
}

ssize_t write(int fd, const void *from, size_t length) {
    ssize_t (*real)(int, const void *, size_t);
    void *found = next("write");
    memcpy(&real, &found, sizeof real);
    if (onNamed(fd) && strikes("write")) return -1;
    return real(fd, from, length);
}

#define PREAD_LIKE(NAME, CALL)                                                       \
    ssize_t NAME(int fd, void *into, size_t length, off_t offset) {                 \
        ssize_t (*real)(int, void *, size_t, off_t);                                \
        void *found = next(#NAME);                                                  \
        memcpy(&real, &found, sizeof real);                                         \
        if (onNamed(fd) && strikes(CALL)) return -1;                                \
        return real(fd, into, length, offset);                                      \
    }
PREAD_LIKE(pread, "pread")
PREAD_LIKE(pread64, "pread")

#define PWRITE_LIKE(NAME)                                                            \
    ssize_t NAME(int fd, const void *from, size_t length, off_t offset) {           \
        ssize_t (*real)(int, const void *, size_t, off_t);                          \
        void *found = next(#NAME);                                                  \
        memcpy(&real, &found, sizeof real);                                         \
        if (onNamed(fd) && strikes("pwrite")) return -1;                            \
        return real(fd, from, length, offset);                                      \
    }
PWRITE_LIKE(pwrite)
PWRITE_LIKE(pwrite64)

int fdatasync(int fd) {
    int (*real)(int);
    void *found = next("fdatasync");
    memcpy(&real, &found, sizeof real);
    if (onNamed(fd) && strikes("fdatasync")) return -1;
    return real(fd);
}

int fsync(int fd) {
    int (*real)(int);
    void *found = next("fsync");
    memcpy(&real, &found, sizeof real);
    if (onNamed(fd) && strikes("fsync")) return -1;
    return real(fd);
}

int rename(const char *from, const char *to) {
    int (*real)(const char *, const char *);
    void *found = next("rename");
    memcpy(&real, &found, sizeof real);
    if (matchesName(from) && strikes("rename")) return -1;
    return real(from, to);
}

/* The fresh file: its name is known once made, and it must not be left behind by a fault. */
#define MKOSTEMP_LIKE(NAME)                                                          \
    int NAME(char *pattern, int flags) {                                            \
        int (*real)(char *, int);                                                   \
        void *found = next(#NAME);                                                  \
        memcpy(&real, &found, sizeof real);                                         \
        if (matchesName(pattern) && strikes("open")) return -1;                     \
        return opened(real(pattern, flags), pattern);                               \
    }
MKOSTEMP_LIKE(mkostemp)
MKOSTEMP_LIKE(mkostemp64)

int tcgetattr(int fd, struct termios *settings) {
    int (*real)(int, struct termios *);
    void *found = next("tcgetattr");
    memcpy(&real, &found, sizeof real);
    if (strikes("tcgetattr")) return -1;
    return real(fd, settings);
}

int sigaction(int signalNumber, const struct sigaction *action, struct sigaction *old) {
    int (*real)(int, const struct sigaction *, struct sigaction *);
    void *found = next("sigaction");
    memcpy(&real, &found, sizeof real);
    if (action && strikes("sigaction")) return -1;
    return real(signalNumber, action, old);
}

int flock(int fd, int operation) {
    int (*real)(int, int);
    void *found = next("flock");
    memcpy(&real, &found, sizeof real);
    if (*setting("FAULT_NFS_LOCKS") && (operation & LOCK_EX) && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return real(fd, operation);
}
// clang-format on
