// Temporary folders for tests that read and write real files.
#include "TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TempDir::TempDir(bool enter)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "coldcrates-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so afterwards the pattern holds the created folder's
    // path.
    if (!mkdtemp(&pattern[0]))
        throw std::runtime_error("cannot create a temporary folder");
    root = pattern;
    // previousDirectory stays empty unless the folder was entered, and the destructor uses that to
    // decide whether to change directory back.
    if (enter) {
        previousDirectory = std::filesystem::current_path().string();
        std::filesystem::current_path(root);
    }
}

TempDir::~TempDir()
{
    // The error_code overloads keep the destructor from throwing.
    std::error_code ignored;
    if (!previousDirectory.empty())
        std::filesystem::current_path(previousDirectory, ignored);
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::file(const std::string& relative) const
{
    // Plain concatenation with no normalisation, so the result is absolute because the root is.
    return root + "/" + relative;
}

void TempDir::write(const std::string& relative, const std::string& content) const
{
    std::filesystem::path target = file(relative);
    // Missing parent folders are created first, so a nested relative path can be written in one
    // call.
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << content;
}

void TempDir::makeFolder(const std::string& relative) const
{
    std::filesystem::create_directories(file(relative));
}
