// A stand-in for a filesystem with fewer features, preloaded (LD_PRELOAD)
// into the program by the end-to-end tests: with TAZU_TEST_NO_TMPFILE set,
// open() has no unnamed files (O_TMPFILE); with TAZU_TEST_NO_HARDLINKS,
// link() is refused as on a filesystem without hard links.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{

using OpenFn = int (*)(const char*, int, ...);

int limited_open(const char* real_name, const char* path, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE && std::getenv("TAZU_TEST_NO_TMPFILE")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    OpenFn real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, real_name));
    return real(path, flags, mode);
}

mode_t mode_of(int flags, va_list ap)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(ap, mode_t) : 0;
}

} // namespace

extern "C" int open(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    mode_t mode = mode_of(flags, ap);
    va_end(ap);
    return limited_open("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    mode_t mode = mode_of(flags, ap);
    va_end(ap);
    return limited_open("open64", path, flags, mode);
}

extern "C" int link(const char* from, const char* to) noexcept
{
    if (std::getenv("TAZU_TEST_NO_HARDLINKS")) {
        errno = EPERM;
        return -1;
    }
    using LinkFn = int (*)(const char*, const char*);
    return reinterpret_cast<LinkFn>(dlsym(RTLD_NEXT, "link"))(from, to);
}
