// Game paths to native paths, file opening and folder listing.
#include "Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
// Empty until setGameDataFolder is called; while empty, readableGamePath and listGameFiles look
// only in the working directory.
std::string dataFolder;

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Any of 'w', 'a' or '+' in the mode means the file may be written: "r+" counts, "rb" does not.
bool writesFile(const char* mode)
{
    return std::strpbrk(mode, "wa+") != nullptr;
}

// Bytes are compared after tolower, so "MAP.LVL" ends with ".lvl"; a suffix longer than the name
// never matches, and an empty suffix always does.
bool endsWithIgnoringCase(const std::string& name, const std::string& suffix)
{
    if (suffix.size() > name.size())
        return false;
    size_t offset = name.size() - suffix.size();
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[offset + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    }
    return true;
}
}

std::string nativePath(const char* gamePath)
{
    // A null game path becomes the empty string.
    std::string path = gamePath ? gamePath : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void setGameDataFolder(const std::string& folder)
{
    dataFolder = folder;
}

std::string readableGamePath(const char* gamePath)
{
    std::string path = nativePath(gamePath);
    // The working directory is tried first; an empty or absolute path is never looked up in the
    // data folder, and when neither copy exists the working-directory path comes back, so the open
    // fails there.
    if (dataFolder.empty() || path.empty() || path[0] == '/' || exists(path))
        return path;
    std::string shipped = dataFolder + "/" + path;
    return exists(shipped) ? shipped : path;
}

bool hasParentComponent(const std::string& path)
{
    size_t start = 0;
    // Walks the components between slashes; start may reach size() so that the last component is
    // checked too. For "a/../b" the second component is "..", so true; "a..b" and "..." are not.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end - start == 2 && path.compare(start, 2, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool staysInsideFolder(const std::string& name)
{
    // nativePath runs first, so "..\x" becomes "../x" and is refused like the slash form.
    const std::string path = nativePath(name.c_str());
    return !path.empty() && path[0] != '/' && !hasParentComponent(path);
}

namespace {

int openFlags(const char* mode)
{
    const bool plus = std::strchr(mode, '+') != nullptr;
    // '+' opens both ways; otherwise 'w' or 'a' open for writing only, and anything else opens for
    // reading.
    int flags = plus ? O_RDWR : writesFile(mode) ? O_WRONLY : O_RDONLY;
    // Only the first character decides creation: "w" creates and truncates, "a" creates and
    // appends, "r" and "r+" need the file to exist.
    if (mode[0] == 'w')
        flags |= O_CREAT | O_TRUNC;
    else if (mode[0] == 'a')
        flags |= O_CREAT | O_APPEND;
    return flags;
}

// Builds a mode for fdopen that matches the flags from openFlags, keeping only the base letter and
// '+', so a 'b' in the mode is dropped.
const char* fdopenMode(const char* mode)
{
    const bool plus = std::strchr(mode, '+') != nullptr;
    if (mode[0] == 'w')
        return plus ? "w+" : "w";
    if (mode[0] == 'a')
        return plus ? "a+" : "a";
    return plus ? "r+" : "r";
}

// Opens without blocking (a FIFO with no writer would stop the game), keeps the file only
// when it is a regular one, and then lets reads block as usual.
FILE* openRegularFile(const char* gamePath, const char* mode, bool followLinks)
{
    if (!gamePath || !mode)
        return nullptr;
    std::string path = nativePath(gamePath);
    if (path.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    // The ".." check runs on the native path, before any data-folder lookup.
    if (writesFile(mode) && hasParentComponent(path)) {
        std::fprintf(stderr, "coldcrates: refusing to write \"%s\": the path leaves the game's folders\n",
                     gamePath);
        errno = EPERM;
        return nullptr;
    }
    // Only reads may fall back to the data folder; writes always go to the working directory's
    // path.
    if (!writesFile(mode))
        path = readableGamePath(gamePath);
    int flags = openFlags(mode) | O_NONBLOCK | O_CLOEXEC;
    // All writes, and reads through openOwnGameFile, refuse a symbolic link in the last component.
    if (!followLinks || writesFile(mode))
        flags |= O_NOFOLLOW;
    // O_TRUNC waits until the file is known to be a regular one.
    const bool truncate = (flags & O_TRUNC) != 0;
    const int fd = ::open(path.c_str(), flags & ~O_TRUNC, 0666);
    // ELOOP, from O_NOFOLLOW meeting a link, is the only failure given its own line; a missing
    // file stays silent with ENOENT.
    if (fd < 0) {
        if (errno == ELOOP) {
            std::fprintf(stderr, "coldcrates: not opening \"%s\": it is a symbolic link\n", gamePath);
        }
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        // A folder opens for reading on Linux but yields no data; callers expect a file or nothing.
        if (!folder)
            std::fprintf(stderr, "coldcrates: not opening \"%s\": it is not a regular file\n", gamePath);
        errno = folder ? EISDIR : EINVAL;
        return nullptr;
    }
    // With the type checked, O_NONBLOCK is cleared so that later reads and writes wait as they
    // would for any file.
    const int statusFlags = fcntl(fd, F_GETFL);
    if (statusFlags >= 0)
        fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK);
    // errno is saved across close so that the caller sees the truncate's error, not the close's.
    if (truncate && ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    // On success fdopen takes over the descriptor and fclose of the FILE closes it; on failure it
    // is closed here with errno kept.
    FILE* file = fdopen(fd, fdopenMode(mode));
    if (!file) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

}  // namespace

FILE* openGameFile(const char* gamePath, const char* mode)
{
    return openRegularFile(gamePath, mode, true);
}

// Asked without opening the file: a new game asks this once per light map, and an open
// costs several system calls more than a stat.
bool isRegularGameFile(const char* gamePath)
{
    if (!gamePath)
        return false;
    // Uses the same data-folder fallback as reading, and stat follows links, unlike
    // openOwnGameFile.
    const std::string path = readableGamePath(gamePath);
    struct stat info;
    // access checks read permission, so a regular file that cannot be read counts as absent.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), R_OK) == 0;
}

FILE* openOwnGameFile(const char* gamePath)
{
    // Mode "r" with followLinks false: O_NOFOLLOW is added although nothing is written.
    return openRegularFile(gamePath, "r", false);
}

namespace {
void addMatchingFiles(const std::string& folder, const std::string& wanted,
                      std::vector<std::string>& names)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || !endsWithIgnoringCase(name, wanted))
            continue;
        struct stat info;
        std::string full = folder + "/" + name;
        // lstat rather than stat, so a link to a regular file is left out, and so is a folder
        // whose name matches.
        if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(name);
    }
    closedir(dir);
}
}

std::vector<std::string> listGameFiles(const char* gameFolder, const char* suffix)
{
    std::vector<std::string> names;
    std::string folder = nativePath(gameFolder);
    // A null or empty folder lists the working directory.
    if (folder.empty())
        folder = ".";
    std::string wanted = suffix ? suffix : "";
    addMatchingFiles(folder, wanted, names);
    // An absolute folder is listed only once; a relative one is also looked up under the data
    // folder.
    if (!dataFolder.empty() && folder[0] != '/')
        addMatchingFiles(dataFolder + "/" + folder, wanted, names);
    // Sorting and then unique removes a name found in both folders; the sort is by byte value, so
    // "B.sav" comes before "a.sav".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
