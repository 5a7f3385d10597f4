// Creating one of the game's own folders (e.g. "saves") when it is missing.
#pragma once

#include <string>

// Makes the folder (one level, relative to the working directory) unless it exists.
// False, with the system's reason, when it cannot be made or a file of that name is in the way.
bool makeGameFolder(const char* gameFolder, std::string* reason);
