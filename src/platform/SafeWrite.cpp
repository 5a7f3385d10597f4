// Atomic file writing: unique temporary file created exclusively, fsync, rename, fsync of
// the folder.
#include "SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files.h"

namespace {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The folder entry itself must reach the disk too, or a crash may bring back the old name.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Mode for the new file: the old file's permission bits, or what a new file gets.
mode_t newFileMode(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 0777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string writeRefusal(const std::string& gamePath)
{
    const std::string path = nativePath(gamePath.c_str());
    if (path.empty())
        return "no file name";
    if (hasParentComponent(path))
        return "the path leaves the game's folders";
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    // The owner's write bit counts as well as access(): a process with the override
    // capabilities would otherwise replace a file its player marked read-only.
    if ((info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0)
        return "it is read-only";
    return std::string();
}

bool writeFileAtomically(const std::string& gamePath, const std::string& bytes)
{
    const std::string refusal = writeRefusal(gamePath);
    if (!refusal.empty()) {
        std::fprintf(stderr, "coldcrates: not writing \"%s\": %s; it is left as it is\n", gamePath.c_str(),
                     refusal.c_str());
        return false;
    }
    const std::string path = nativePath(gamePath.c_str());
    // mkostemp opens with O_CREAT|O_EXCL, which never follows a link and never reuses a name.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "coldcrates: cannot write \"%s\": %s\n", gamePath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes);
    ok = ::fchmod(fd, newFileMode(path)) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    const int savedErrno = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.data(), path.c_str()) == 0) {
        syncFolder(folderOf(path));
        return true;
    }
    std::fprintf(stderr, "coldcrates: writing \"%s\" failed (%s); the previous file is kept\n", gamePath.c_str(),
                 std::strerror(ok ? errno : savedErrno));
    ::unlink(temporary.data());
    return false;
}
