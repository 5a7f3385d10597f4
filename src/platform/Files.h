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
// fopen on the native path; null for a missing file or a folder. A path with a ".." component is refused for writing
// (one line on stderr, null returned), so that no name typed in the game writes
// outside the game's folders.
FILE* openGameFile(const char* gamePath, const char* mode);
// Names (without folder) of the regular files in a folder whose names end with the suffix
// (compared without regard to case), sorted by name, from the working directory and the data
// folder together. A missing folder gives an empty list.
std::vector<std::string> listGameFiles(const char* gameFolder, const char* suffix);
