// When a game file was last written.
#pragma once

#include <ctime>

// The modification time of a game path ("saves\a.sav"); false when it cannot be read.
bool gameFileWrittenAt(const char* gamePath, std::time_t& written);
