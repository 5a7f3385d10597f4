// Atomic file writing: the target's folder opened without following links, a short unique
// temporary file created exclusively in it, fsync, rename, fsync of the folder.
#include "SafeWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "Clock.h"
#include "Files.h"

namespace {

// Temporary names are short, so that a target name near the longest a folder takes still
// has one, and all begin alike, so that those a killed copy left behind can be found.
const char* const TEMPORARY_PREFIX = ".coldcrates-";
const size_t TEMPORARY_RANDOM = 6;
// A temporary this old belongs to no write still running: a write takes well under a second.
const time_t STALE_SECONDS = 120;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string leafOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// A folder of the game's own opened as a descriptor. A relative path (the per-user folder
// is the working directory) is walked one name at a time and no name may be a link, so
// that a "saves" or "lightmaps" linked elsewhere never receives the game's files. -1 and
// the reason when it cannot be opened.
int openOwnFolder(const std::string& folder, std::string& reason)
{
    if (!folder.empty() && folder[0] == '/') {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            reason = std::string("its folder cannot be opened: ") + std::strerror(errno);
        return fd;
    }
    int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    while (fd >= 0 && start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        const std::string name = folder.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".")
            continue;
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int error = errno;
        if (next < 0) {
            struct stat info;
            if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
                reason = "the folder \"" + name + "\" is a symbolic link";
                error = ELOOP;
            } else {
                reason = "the folder \"" + name + "\" cannot be opened: " + std::strerror(error);
            }
        }
        ::close(fd);
        fd = next;
        errno = error;
    }
    if (fd < 0 && reason.empty())
        reason = std::string("its folder cannot be opened: ") + std::strerror(errno);
    return fd;
}

// The reason the file `leaf` in the open folder may not be replaced, or an empty text.
std::string refusalIn(int folder, const std::string& leaf)
{
    struct stat info;
    if (::fstatat(folder, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    // The owner's bits count as well as access(): a process with the override capabilities
    // would otherwise replace a file its player marked read-only, or one nobody can read.
    if ((info.st_mode & S_IWUSR) == 0 || ::faccessat(folder, leaf.c_str(), W_OK, 0) != 0)
        return "it is read-only";
    if ((info.st_mode & S_IRUSR) == 0 || ::faccessat(folder, leaf.c_str(), R_OK, 0) != 0)
        return "it cannot be read, so what it holds is not known";
    return std::string();
}

// Mode for the new file: the old file's permission bits, or what a new file gets.
mode_t newFileMode(int folder, const std::string& leaf)
{
    struct stat info;
    if (::fstatat(folder, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 0777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool isRandomPart(const char* text, size_t length)
{
    if (std::strlen(text) != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (!std::isalnum(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// Temporary files a killed copy of the game left in the folder: ours, and the ones named
// after the target that earlier versions made ("<target>.XXXXXX"), once they are stale.
void removeStaleTemporaries(int folder, const std::string& leaf)
{
    const int listFd = ::dup(folder);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    const std::string prefix = TEMPORARY_PREFIX;
    const time_t now = calendarNow();
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const bool ours = name.compare(0, prefix.size(), prefix) == 0 &&
                          isRandomPart(name.c_str() + prefix.size(), TEMPORARY_RANDOM);
        const bool earlier = name.size() == leaf.size() + 1 + TEMPORARY_RANDOM && name.compare(0, leaf.size(), leaf) == 0 &&
                             name[leaf.size()] == '.' && isRandomPart(name.c_str() + leaf.size() + 1, TEMPORARY_RANDOM);
        struct stat info;
        if ((ours || earlier) && ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && now - info.st_mtime > STALE_SECONDS)
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(dir);
}

// A new temporary file in the folder, created exclusively (never through a link, never a
// name another writer holds); -1 with errno on failure.
int createTemporary(int folder, std::string& name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device seed;
    static std::mt19937 random(seed() ^ static_cast<unsigned>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TEMPORARY_PREFIX;
        for (size_t i = 0; i < TEMPORARY_RANDOM; ++i)
            name += letters[random() % (sizeof letters - 1)];
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string refusalOf(const std::string& path, int* folderOut, std::string* leafOut)
{
    if (path.empty())
        return "no file name";
    if (hasParentComponent(path))
        return "the path leaves the game's folders";
    const std::string leaf = leafOf(path);
    if (leaf.empty() || leaf == "." || leaf == "..")
        return "no file name";
    std::string reason;
    const int folder = openOwnFolder(folderOf(path), reason);
    if (folder < 0)
        return reason;
    reason = refusalIn(folder, leaf);
    if (folderOut && reason.empty()) {
        *folderOut = folder;
        *leafOut = leaf;
    } else {
        ::close(folder);
    }
    return reason;
}

}  // namespace

std::string writeRefusal(const std::string& gamePath)
{
    return refusalOf(nativePath(gamePath.c_str()), nullptr, nullptr);
}

bool writeFileAtomically(const std::string& gamePath, const std::string& bytes)
{
    int folder = -1;
    std::string leaf;
    const std::string refusal = refusalOf(nativePath(gamePath.c_str()), &folder, &leaf);
    if (!refusal.empty()) {
        std::fprintf(stderr, "coldcrates: not writing \"%s\": %s; it is left as it is\n", gamePath.c_str(),
                     refusal.c_str());
        errno = EPERM;
        return false;
    }
    removeStaleTemporaries(folder, leaf);
    std::string temporary;
    const int fd = createTemporary(folder, temporary);
    if (fd < 0) {
        const int error = errno;
        std::fprintf(stderr, "coldcrates: cannot write \"%s\": %s\n", gamePath.c_str(), std::strerror(error));
        ::close(folder);
        errno = error;
        return false;
    }
    // The first failure is the reason: what runs after it may set errno to something else.
    int error = 0;
    auto step = [&error](bool ok) {
        if (!ok && error == 0)
            error = errno ? errno : EIO;
    };
    step(writeAll(fd, bytes));
    step(::fchmod(fd, newFileMode(folder, leaf)) == 0);
    step(::fsync(fd) == 0);
    step(::close(fd) == 0);
    if (error == 0)
        step(::renameat(folder, temporary.c_str(), folder, leaf.c_str()) == 0);
    if (error == 0) {
        ::fsync(folder);  // the folder entry must reach the disk too, or a crash may bring back the old name
        ::close(folder);
        return true;
    }
    ::unlinkat(folder, temporary.c_str(), 0);
    ::close(folder);
    std::fprintf(stderr, "coldcrates: writing \"%s\" failed (%s); the previous file is kept\n", gamePath.c_str(),
                 std::strerror(error));
    errno = error;
    return false;
}
