// The quads and lights of all level files, read without GL for baking light maps headless
// by the game's own level-file reader (CLevelFileReader).
// Objects are numbered exactly as the game's level loader numbers them (every record that
// becomes an object takes an index, dropped records take none), so that light-map file N
// lands on object N when the game loads the same files. Objects other than floor tiles and
// walls are kept only as numbered placeholders of their kind.
#pragma once

#include <string>
#include <vector>

class CObject;
class CLight;

class CBakeLevel {
public:
    std::vector<CObject*> objects;  // owned
    std::vector<CLight*> lights;    // owned
    int levelCount;                 // level files read, from 01 without a gap

    CBakeLevel();
    ~CBakeLevel();
    CBakeLevel(const CBakeLevel&) = delete;
    CBakeLevel& operator=(const CBakeLevel&) = delete;

    // Reads "maps\level01.s3d" upwards from the working directory until a number is
    // missing. A section keyword outside the table (the game would stop there) makes the
    // result false with the reason in error.
    bool read(std::string& error);
};
