// File access for game paths written with backslashes ("saves\autosave.sav"):
// the separator is turned into '/' here, at the boundary, and nowhere else.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

std::string nativePath(const char* gamePath);
FILE* openGameFile(const char* gamePath, const char* mode);
// Names (without folder) of the files in a folder whose names end with the suffix, sorted by name.
std::vector<std::string> listGameFiles(const char* gameFolder, const char* suffix);
