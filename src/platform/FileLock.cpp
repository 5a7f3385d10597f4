// Exclusive flock on a lock file that is never a link and never anything but a regular file.
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Files.h"

CFileLock::CFileLock(const char* gamePath, const char* who) : fd(-1)
{
    const std::string path = nativePath(gamePath);
    // O_NOFOLLOW turns a symbolic link into ELOOP, which the message below names; O_NONBLOCK
    // applies to the open only.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info;
    // Anything but a regular file is closed and reported as EINVAL, so the caller goes on without
    // the lock.
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EINVAL;
    }
    if (fd < 0) {
        std::fprintf(stderr, "%s: cannot lock %s (%s); writing without the lock\n", who, gamePath,
                     errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return;
    }
    // flock without LOCK_NB waits for the other copy to let go; a signal that interrupts the wait
    // starts it again.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

CFileLock::~CFileLock()
{
    if (fd >= 0) {
        flock(fd, LOCK_UN);
        ::close(fd);
    }
}
