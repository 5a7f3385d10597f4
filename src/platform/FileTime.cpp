// Modification times through stat().
#include "FileTime.h"

#include <sys/stat.h>

#include "Files.h"

bool gameFileWrittenAt(const char* gamePath, std::time_t& written)
{
    struct stat info;
    // A null path or a file that cannot be stat'ed returns false and leaves written untouched.
    if (gamePath == nullptr || stat(nativePath(gamePath).c_str(), &info) != 0)
        return false;
    written = info.st_mtime;
    return true;
}
