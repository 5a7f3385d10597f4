// Creating one of the game's own folders when it is missing.
#include "GameFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "Files.h"

bool makeGameFolder(const char* gameFolder, std::string* reason)
{
    const std::string folder = nativePath(gameFolder);
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        if (reason)
            *reason = "\"" + folder + "\" is not a folder";
        return false;
    }
    if (mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST)
        return true;
    if (reason)
        *reason = "cannot create the folder \"" + folder + "\": " + std::strerror(errno);
    return false;
}
