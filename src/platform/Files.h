// File access for game paths written with backslashes ("saves\autosave.sav"):
// the separator is turned into '/' here, at the boundary, and nowhere else.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

std::string nativePath(const char* gamePath);
// fopen on the native path; null for a missing file or a folder. A path with a ".." component is refused for writing
// (one line on stderr, null returned), so that no name typed in the game writes
// outside the game's folders.
FILE* openGameFile(const char* gamePath, const char* mode);
// Names (without folder) of the regular files in a folder whose names end with the suffix
// (compared without regard to case), sorted by name. A missing folder gives an empty list.
std::vector<std::string> listGameFiles(const char* gameFolder, const char* suffix);
