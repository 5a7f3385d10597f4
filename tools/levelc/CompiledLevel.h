// A compiled level file read by the game's own level-file reader (CLevelFileParser), with
// every line the game would misread as an error, checked for geometry the game cannot use,
// and turned back into a push puzzle so that the compiled geometry itself can be proved
// solvable.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Diagnostics.h"
#include "LevelSections.h"
#include "PushPuzzle.h"

struct SLevelRecord {
    int line;
    std::vector<float> v;
};

class CCompiledLevel {
public:
    std::string file;
    std::vector<SLevelRecord> floors, walls, boxes, fridges, doors, statics, lights;
    bool hasPlayer = false;
    float player[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    bool hasStart = false;      // "// start x z" comment written by the compiler
    float startX = 0.0f;
    float startZ = 0.0f;

    // Reads the text with the game's reader; everything the game would misread, drop or stop
    // on is an error with its line.
    bool parse(const std::string& text, const std::string& name, CDiagnostics& diag);
    // The same for a file (a regular file within the level files' size bound).
    bool read(const std::string& path, CDiagnostics& diag);
    // Quad corner order, axis-aligned walls, fridge and door angles, crate/fridge heights.
    void checkGeometry(CDiagnostics& diag) const;

    // Unit cells of the floor and the edges that walls close, for the world of several files.
    struct SWorld {
        std::set<std::pair<int, int>> floorCells;            // (x, z) of each cell's low corner
        std::set<std::pair<std::pair<int, int>, int>> wallEdges;   // ((x, z), 0: edge x = const, 1: z = const)
    };
    // Adds this file's floor cells and wall edges; false (with errors) when a quad is not on
    // whole units.
    bool addToWorld(SWorld& world, CDiagnostics& diag) const;
    // Every floor cell side that leads off the floor must be closed by a wall.
    void checkClosed(const SWorld& world, CDiagnostics& diag) const;
    // The push puzzle of this file's floor; false when the file does not describe one.
    bool toPuzzle(const SWorld& world, CPushPuzzle& out, CDiagnostics& diag) const;

    // Checks each file, the closedness of all of them together, and (if solve) proves each
    // file's puzzle solvable.
    static void checkFiles(const std::vector<std::string>& paths, CDiagnostics& diag, bool solve);

private:
    bool parseFile(FILE* in, const std::string& name, CDiagnostics& diag);
    std::vector<SLevelRecord>* recordsOf(LevelSection section);
};
