// The one way the game writes a file (saves, the high-score list, light maps, settings):
// the bytes go to a fresh temporary file beside the target, which is flushed to the disk
// and then renamed over the target, so that the target is always either the old file or
// the whole new one. The temporary name is unique and created exclusively, so that two
// copies of the game never share one and no planted link is followed.
#pragma once

#include <string>

// Writes bytes to a game path ('\' or '/' as separator). Refused, with one line on stderr
// and the target left as it is: a path with a ".." component, a target that is a symbolic
// link or not a regular file, and a read-only target. False also when writing failed.
bool writeFileAtomically(const std::string& gamePath, const std::string& bytes);

// The reason writeFileAtomically would refuse the target, or an empty text when it may
// be written (a missing target may).
std::string writeRefusal(const std::string& gamePath);
