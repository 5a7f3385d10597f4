// Game paths to native paths, file opening and folder listing.
#include "Files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
std::string dataFolder;

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool writesFile(const char* mode)
{
    return std::strpbrk(mode, "wa+") != nullptr;
}

bool hasParentComponent(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}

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
    if (dataFolder.empty() || path.empty() || path[0] == '/' || exists(path))
        return path;
    std::string shipped = dataFolder + "/" + path;
    return exists(shipped) ? shipped : path;
}

FILE* openGameFile(const char* gamePath, const char* mode)
{
    if (!gamePath || !mode)
        return nullptr;
    std::string path = nativePath(gamePath);
    if (path.empty())
        return nullptr;
    if (writesFile(mode) && hasParentComponent(path)) {
        std::fprintf(stderr, "coldcrates: refusing to write \"%s\": the path leaves the game's folders\n",
                     gamePath);
        return nullptr;
    }
    if (!writesFile(mode))
        path = readableGamePath(gamePath);
    FILE* file = std::fopen(path.c_str(), mode);
    if (!file)
        return nullptr;
    // A folder opens for reading on Linux but yields no data; callers expect a file or nothing.
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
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
        if (stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(name);
    }
    closedir(dir);
}
}

std::vector<std::string> listGameFiles(const char* gameFolder, const char* suffix)
{
    std::vector<std::string> names;
    std::string folder = nativePath(gameFolder);
    if (folder.empty())
        folder = ".";
    std::string wanted = suffix ? suffix : "";
    addMatchingFiles(folder, wanted, names);
    if (!dataFolder.empty() && folder[0] != '/')
        addMatchingFiles(dataFolder + "/" + folder, wanted, names);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
