// The one way the game writes a file (saves, the high-score list, light maps, settings):
// the bytes go to a fresh temporary file beside the target, which is flushed to the disk
// and then renamed over the target, so that the target is always either the old file or
// the whole new one. The temporary name is short and unique and created exclusively, so
// that two copies of the game never share one, no planted link is followed and a target
// name near the longest a folder takes can still be written; stale temporaries a killed
// copy left in the folder are removed. The folder is opened one name at a time from the
// per-user folder and no name on the way may be a link.
#pragma once

#include <string>

// Writes bytes to a game path ('\' or '/' as separator). Refused, with one line on stderr
// and the target left as it is: a path with a ".." component, a folder on the way that is
// a symbolic link, a target that is a symbolic link or not a regular file, a read-only
// target and one that cannot be read. False also when writing failed; errno then holds the
// first failure (not what the clean-up after it met).
bool writeFileAtomically(const std::string& gamePath, const std::string& bytes);

// The reason writeFileAtomically would refuse the target, or an empty text when it may
// be written (a missing target may).
std::string writeRefusal(const std::string& gamePath);
