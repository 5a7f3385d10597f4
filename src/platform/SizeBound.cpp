// Size bounds checked from fstat before a file is read.
#include "SizeBound.h"

#include <sys/stat.h>

#include <cerrno>

namespace {
// Passes anything that is not a regular file (a pipe or device has no size to judge), so only a
// regular file over the bound is refused; a null gamePath prints as "?".
bool sizeFits(const struct stat& info, long long bound, const char* gamePath)
{
    if (!S_ISREG(info.st_mode) || static_cast<long long>(info.st_size) <= bound)
        return true;
    std::fprintf(stderr, "coldcrates: not reading \"%s\": %lld bytes, more than the %lld such a file can hold\n",
                 gamePath ? gamePath : "?", static_cast<long long>(info.st_size), bound);
    errno = EFBIG;
    return false;
}
}

bool withinSizeBound(FILE* file, long long bound, const char* gamePath)
{
    struct stat info;
    // A null file or a failed fstat passes, leaving the failure to the reader.
    if (!file || fstat(fileno(file), &info) != 0)
        return true;
    return sizeFits(info, bound, gamePath);
}

bool pathWithinSizeBound(const char* nativePath, long long bound, const char* gamePath)
{
    struct stat info;
    if (!nativePath || stat(nativePath, &info) != 0)
        return true;
    return sizeFits(info, bound, gamePath);
}
