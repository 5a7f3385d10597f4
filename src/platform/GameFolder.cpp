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
    // The folder is the game's own: a link in its place would send saves elsewhere.
    if (lstat(folder.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            if (reason)
                *reason = "\"" + folder + "\" is a symbolic link, not the game's own folder";
            return false;
        }
        if (S_ISDIR(info.st_mode))
            return true;
        if (reason)
            *reason = "\"" + folder + "\" is not a folder";
        return false;
    }
    // Another copy of the game may make it at the same moment.
    if (mkdir(folder.c_str(), 0755) == 0 || (errno == EEXIST && lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        return true;
    if (reason)
        *reason = "cannot create the folder \"" + folder + "\": " + std::strerror(errno);
    return false;
}
