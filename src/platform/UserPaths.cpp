// Choosing and entering the data folder and the per-user folder.
#include "UserPaths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "Files.h"
#include "SafeWrite.h"

namespace {
// stat follows links, so a link to a folder counts as a folder; an empty path is never one.
bool isFolder(const std::string& path)
{
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool holdsMaps(const std::string& folder) { return isFolder(folder + "/maps"); }

// An empty or absolute path comes back as given; base "/home/a" and path "data" give
// "/home/a/data".
std::string absoluteFrom(const std::string& base, const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    return base + "/" + path;
}

// "/usr/bin/game" gives "/usr/bin", "/game" gives "/", and "game" with no slash gives ".".
std::string parentOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path without "..", "." and links, when it exists; else as given.
std::string canonical(const std::string& path)
{
    // realpath with a null buffer allocates the result with malloc, hence the free below; a path
    // that does not exist yet comes back unresolved.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// mkdir -p: true when the folder exists afterwards.
bool makeFolders(const std::string& path)
{
    // The recursion ends at "/" (its parent is itself) or at "." for a relative path; EEXIST
    // counts as success only when the entry really is a folder, so another process creating it
    // meanwhile does no harm.
    if (isFolder(path))
        return true;
    std::string parent = parentOf(path);
    if (parent != path && !isFolder(parent) && !makeFolders(parent))
        return false;
    return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && isFolder(path));
}

// lstat does not follow links, so a link named settings.cfg is never moved.
bool isRegularFile(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Older games kept "settings.cfg" in the user folder. It moves, once, to the config folder;
// a settings file already there wins and the old one is left alone.
void moveOldSettings(const GameFolders& folders)
{
    // When config and user are one folder there is nowhere to move the file.
    if (folders.config.empty() || folders.config == folders.user)
        return;
    const std::string oldPath = folders.user + "/" + SETTINGS_FILE_NAME;
    const std::string newPath = folders.config + "/" + SETTINGS_FILE_NAME;
    if (!isRegularFile(oldPath))
        return;
    struct stat info;
    // Any entry at the new path, even a dangling link, keeps the old file where it is.
    if (lstat(newPath.c_str(), &info) == 0)
        return;
    // rename only works within one file system; across two it fails with EXDEV and the copy below
    // takes over.
    if (rename(oldPath.c_str(), newPath.c_str()) == 0) {
        std::fprintf(stderr, "coldcrates: moved the settings from \"%s\" to \"%s\"\n", oldPath.c_str(),
                     newPath.c_str());
        return;
    }
    if (errno != EXDEV) {
        std::fprintf(stderr, "coldcrates: cannot move \"%s\" to \"%s\": %s\n", oldPath.c_str(),
                     newPath.c_str(), std::strerror(errno));
        return;
    }
    // Another file system: copy through a fresh file, then remove the old one.
    std::ifstream in(oldPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The old file is removed only after the whole copy has been written, so a failure here leaves
    // both places as they were.
    if (!in || !writeFileAtomically(newPath, bytes.str())) {
        std::fprintf(stderr, "coldcrates: cannot move \"%s\" to \"%s\"\n", oldPath.c_str(), newPath.c_str());
        return;
    }
    std::remove(oldPath.c_str());
    std::fprintf(stderr, "coldcrates: moved the settings from \"%s\" to \"%s\"\n", oldPath.c_str(),
                 newPath.c_str());
}
}

// Declared ahead because chooseGameFolders calls it before its definition.
std::string defaultUserFolder(const FolderChoice& choice);

FolderChoice folderChoiceFromSystem(const std::string& dataOption, const std::string& userOption)
{
    FolderChoice choice;
    choice.dataOption = dataOption;
    choice.userOption = userOption;
    std::vector<char> buffer(4096);
    // readlink does not end the text with a NUL, so its returned length is used to build the
    // string.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length > 0)
        choice.executable.assign(buffer.data(), static_cast<size_t>(length));
    if (getcwd(buffer.data(), buffer.size()))
        choice.workingDirectory = buffer.data();
    choice.coldcratesHome = environment("COLDCRATES_HOME");
    choice.xdgDataHome = environment("XDG_DATA_HOME");
    choice.xdgConfigHome = environment("XDG_CONFIG_HOME");
    choice.home = environment("HOME");
    return choice;
}

GameFolders chooseGameFolders(const FolderChoice& choice)
{
    const std::string& cwd = choice.workingDirectory;
    GameFolders folders;
    bool installed = false;  // an install tree's share folder never takes the player's files
    if (!choice.dataOption.empty()) {
        folders.data = canonical(absoluteFrom(cwd, choice.dataOption));
        // With --data "/usr/share/coldcrates" the canonical path ends in this tail, so the folder
        // counts as an install tree.
        const std::string shareTail = "/share/coldcrates";
        installed = folders.data.size() >= shareTail.size() &&
                    folders.data.compare(folders.data.size() - shareTail.size(), shareTail.size(), shareTail) == 0;
    } else {
        // An executable "/usr/bin/coldcrates" gives "/usr/bin" and then
        // "/usr/bin/../share/coldcrates", which canonical turns into "/usr/share/coldcrates".
        std::string programFolder = choice.executable.empty() ? "" : parentOf(choice.executable);
        std::string shared = programFolder.empty() ? "" : programFolder + "/../share/coldcrates";
        if (holdsMaps(shared)) {
            folders.data = canonical(shared);
            installed = true;
        } else if (holdsMaps(programFolder))
            folders.data = programFolder;
        else
            folders.data = cwd;
    }

    bool oneFolder = true;  // the settings stay beside the player's other files
    // The first source given wins: --user-dir, then COLDCRATES_HOME, then a writable build tree,
    // then the per-user default.
    if (!choice.userOption.empty())
        folders.user = absoluteFrom(cwd, choice.userOption);
    else if (!choice.coldcratesHome.empty())
        folders.user = absoluteFrom(cwd, choice.coldcratesHome);
    else if (!installed && holdsMaps(folders.data) && access(folders.data.c_str(), W_OK) == 0)
        folders.user = folders.data;
    else {
        oneFolder = false;
        folders.user = defaultUserFolder(choice);
    }

    // Only the default user folder sends the settings to a separate config folder; a relative
    // XDG_CONFIG_HOME is ignored in favour of HOME.
    if (oneFolder)
        folders.config = folders.user;
    else if (!choice.xdgConfigHome.empty() && choice.xdgConfigHome[0] == '/')
        folders.config = choice.xdgConfigHome + "/coldcrates";
    else if (!choice.home.empty())
        folders.config = choice.home + "/.config/coldcrates";
    else
        folders.config = folders.user;
    return folders;
}

std::string defaultUserFolder(const FolderChoice& choice)
{
    std::string user;
    // A relative XDG_DATA_HOME is ignored, as for the config folder.
    if (!choice.xdgDataHome.empty() && choice.xdgDataHome[0] == '/')
        user = choice.xdgDataHome + "/coldcrates";
    else if (!choice.home.empty())
        user = choice.home + "/.local/share/coldcrates";
    else
        user = choice.workingDirectory + "/.coldcrates";  // no HOME at all: the working directory's own folder
    return user;
}

bool dataFolderHoldsLevels(const std::string& dataFolder)
{
    bool found = false;
    // A missing or unreadable "maps" folder leaves found false.
    if (DIR* maps = opendir((dataFolder + "/maps").c_str())) {
        while (dirent* entry = readdir(maps)) {
            // Hidden entries, "." and ".." among them, are skipped; any other entry, a subfolder
            // too, counts as a level.
            if (entry->d_name[0] != '.') {
                found = true;
                break;
            }
        }
        closedir(maps);
    }
    if (!found)
        std::fprintf(stderr,
                     "coldcrates: the data folder \"%s\" holds no levels (no files in \"maps\"); "
                     "give the game's data folder with --data\n",
                     dataFolder.c_str());
    return found;
}

// Once enterGameFolders has run, the working directory is the user folder, so the bare name is
// enough there.
std::string settingsFilePath(const GameFolders& folders)
{
    // The game works inside the user folder; a config folder elsewhere is named without ".."
    // (the writer refuses such paths).
    if (folders.config.empty() || folders.config == folders.user)
        return SETTINGS_FILE_NAME;
    // canonical resolves links and ".." only when the config folder exists, which enterGameFolders
    // ensures by creating it first.
    return canonical(folders.config) + "/" + SETTINGS_FILE_NAME;
}

bool enterGameFolders(const GameFolders& folders)
{
    // The user folder comes first, so it exists before anything inside it and before chdir.
    std::vector<std::string> needed = {folders.user, folders.user + "/saves", folders.user + "/lightmaps"};
    if (!folders.config.empty())
        needed.push_back(folders.config);
    for (const std::string& path : needed) {
        if (!makeFolders(path)) {
            std::fprintf(stderr, "coldcrates: cannot create the folder \"%s\": %s\n", path.c_str(),
                         std::strerror(errno));
            return false;
        }
    }
    // From here on, relative game paths resolve inside the user folder.
    if (chdir(folders.user.c_str()) != 0) {
        std::fprintf(stderr, "coldcrates: cannot enter the folder \"%s\": %s\n",
                     folders.user.c_str(), std::strerror(errno));
        return false;
    }
    // An empty text is passed when data and user are the same folder.
    setGameDataFolder(folders.data == folders.user ? "" : folders.data);
    // Runs last, once the config folder it moves the file into has been created.
    moveOldSettings(folders);
    return true;
}
