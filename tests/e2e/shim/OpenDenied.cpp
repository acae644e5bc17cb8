// Preloaded into the program by an end-to-end test: every opening of the file that ORMEL_TEST_OPEN_DENIED names
// (by the same absolute name) fails with EACCES, as the system refuses a user without permission to read or write
// it, also when the tests run with privileges that no permission stops. Its status still shows, and its folder
// may still be changed.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>

namespace {
bool Denied(const char *path)
{
    const char *denied = std::getenv("ORMEL_TEST_OPEN_DENIED");
    if (!path || !denied || !*denied || std::strcmp(path, denied) != 0)
        return false;
    errno = EACCES;
    return true;
}

template <class Function>
Function Next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t ModeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}
} // namespace

#define ORMEL_DENY_OPEN(name)                                                                                 \
    extern "C" int name(const char *path, int flags, ...)                                                    \
    {                                                                                                          \
        va_list arguments;                                                                                     \
        va_start(arguments, flags);                                                                            \
        const mode_t mode = ModeOf(flags, arguments);                                                          \
        va_end(arguments);                                                                                     \
        static const auto next = Next<int (*)(const char *, int, ...)>(#name);                                 \
        return Denied(path) ? -1 : next(path, flags, mode);                                                    \
    }
#define ORMEL_DENY_OPENAT(name)                                                                               \
    extern "C" int name(int folder, const char *path, int flags, ...)                                        \
    {                                                                                                          \
        va_list arguments;                                                                                     \
        va_start(arguments, flags);                                                                            \
        const mode_t mode = ModeOf(flags, arguments);                                                          \
        va_end(arguments);                                                                                     \
        static const auto next = Next<int (*)(int, const char *, int, ...)>(#name);                            \
        return Denied(path) ? -1 : next(folder, path, flags, mode);                                            \
    }
#define ORMEL_DENY_FOPEN(name)                                                                                \
    extern "C" FILE *name(const char *path, const char *mode)                                                \
    {                                                                                                          \
        static const auto next = Next<FILE *(*)(const char *, const char *)>(#name);                           \
        return Denied(path) ? nullptr : next(path, mode);                                                      \
    }

ORMEL_DENY_OPEN(open)
ORMEL_DENY_OPEN(open64)
ORMEL_DENY_OPENAT(openat)
ORMEL_DENY_OPENAT(openat64)
ORMEL_DENY_FOPEN(fopen)
ORMEL_DENY_FOPEN(fopen64)

// What the compiler calls for an open whose flags it cannot see, with fortified sources.
extern "C" int __open_2(const char *path, int flags) { return open(path, flags); }
extern "C" int __open64_2(const char *path, int flags) { return open64(path, flags); }
