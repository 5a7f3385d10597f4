// An exclusive lock on a lock file beside a shared file (hs.lst.lock, progress.lst.lock),
// so that two copies of the game sharing a folder take turns to re-read, merge and write.
#pragma once

#include <string>

class CFileLock {
public:
    // Waits for the lock. One that cannot be had (no lock file can be made, or something
    // other than a regular file sits in its place) is reported once, naming `who`, and the
    // caller goes on without it.
    CFileLock(const char* gamePath, const char* who);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    bool held() const { return fd >= 0; }

private:
    int fd;
};
