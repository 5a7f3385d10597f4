// The contents of a save game as read from its file, before any of it touches the world:
// a file that cannot be read leaves the running game as it was.
#pragma once

#include <string>
#include <vector>

struct SavedObjectLine {
    int lineNumber;         // in the file, for messages
    std::string indexText;  // the object's index as written; checked against the world it goes into
    bool satisfied;
    float corner[3];        // placement corner pts[axis][0]
};

struct SavedGame {
    bool hasSeconds = false;
    long seconds = 0;      // played time, held to [0, limit]
    bool hasMoves = false;
    int moves = 0;         // pushes
    bool hasSteps = false; // from the comment line "// cells walked N", which older readers skip
    int steps = 0;
    bool startedFromList = false;  // from the comment line "// started from the level list"
    int cameraCount = 0;   // camera values present (eye, look-at point, up: nine in all)
    float camera[9] = {};
    bool cameraUsable[9] = {};
    bool hasLevel = false;
    int level = 1;
    std::vector<SavedObjectLine> objects;
};
