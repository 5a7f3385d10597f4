// TempDir: a fresh temporary folder, removed with everything in it at the end of its life.
// With enter = true the process works inside it (chdir) until then, and returns to the
// previous working directory before removing it.
#pragma once

#include <string>

class TempDir {
public:
    explicit TempDir(bool enter = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }
    // Absolute path of a file or folder inside (relative uses '/').
    std::string file(const std::string& relative) const;
    // Writes a file inside, creating its folders.
    void write(const std::string& relative, const std::string& content) const;
    // Creates a folder inside (and its parents).
    void makeFolder(const std::string& relative) const;

private:
    std::string root;
    std::string previousDirectory;
};
