// File access for game paths written with backslashes ("saves\autosave.sav"):
// the separator is turned into '/' here, at the boundary, and nowhere else.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

std::string nativePath(const char* gamePath);
// The read-only data folder behind the working directory: a file the working directory lacks
// is read from there (an installed game's maps, textures and sounds; baked light maps in the
// per-user folder win over the shipped ones). Empty (the default) switches the fallback off.
void setGameDataFolder(const std::string& folder);
// The native path to read a game file from: the working directory's when it exists there,
// else the data folder's (when one is set and the file is there).
std::string readableGamePath(const char* gamePath);
// True when a native path has a ".." component.
bool hasParentComponent(const std::string& path);
// True when a name given in a file (a texture in a level header, a save name) stays inside
// the folder it is looked up in: not empty, not absolute, no ".." component. Either
// separator counts.
bool staysInsideFolder(const std::string& name);
// Opens a game path (for reading, as readableGamePath finds it); null for a missing file, a folder or anything else that is not a
// regular file (a FIFO would block the game, a device never ends). Only regular files are
// opened, and the open never waits. A path with a ".." component is refused for writing
// (one line on stderr, null returned), so that no name typed in the game writes outside
// the game's folders; writing never follows a symbolic link. errno tells why on null.
// Files the game itself replaces go through writeFileAtomically (SafeWrite.h) instead.
FILE* openGameFile(const char* gamePath, const char* mode);
// True when the game path names a readable regular file (through links), as openGameFile
// opens them: for readers that open files themselves (the sound mixer) and for asking
// whether a file is there without reading it.
bool isRegularGameFile(const char* gamePath);
// Opens a game path for reading like openGameFile, but refuses a symbolic link: for the
// files the game writes itself (saves, the high-score list), which are never links.
FILE* openOwnGameFile(const char* gamePath);
// Names (without folder) of the regular files (not links) in a folder whose names end with the
// suffix (compared without regard to case), sorted by name, from the working directory and the
// data folder together. A missing folder gives an empty list.
std::vector<std::string> listGameFiles(const char* gameFolder, const char* suffix);
