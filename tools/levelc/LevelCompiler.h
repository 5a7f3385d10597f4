// Turns the levels of one game into the game's level files ("maps\levelNN.s3d"): floor and
// wall quads, crates, fridges, doors, lights and the player start, all levels placed one
// after another along +z in one world, each level's door joined to the next level's entrance
// by a short corridor.
#pragma once

#include <string>
#include <vector>

#include "Diagnostics.h"
#include "LevelSource.h"

struct SCompiledLevel {
    std::string fileName;   // "level01.s3d"
    std::string text;       // the level file
    int originX = 0;        // world position of the grid's top-left cell
    int originZ = 0;
    float startX = 0.0f;    // centre of the cell where the player begins this level
    float startZ = 0.0f;
};

class CLevelCompiler {
public:
    // Height of the player's eye above the floor, kept by the floor tiles.
    static constexpr float EYE_HEIGHT = 1.1f;
    // Horizontal distance from the eye to the look-at point: sets the walking speed, and is
    // more than the 2 units the push test needs to tell the axis of a push.
    static constexpr float LOOK_DISTANCE = 3.0f;
    // How far below the eye the look-at point starts: the view is tipped down by about 11
    // degrees, nearly level, so that the room shows at the start, the fridges across it
    // included, with the floor in view from about a cell and a half ahead.
    static constexpr float LOOK_DROP = 0.6f;
    // Height of a fridge's centre above the floor: its feet stand on the floor and a crate
    // that slides in comes to rest on the fridge's inner floor.
    static constexpr float FRIDGE_CENTRE_HEIGHT = 0.79f;
    // Cells of corridor at least between one level's door and the next level's entrance.
    static const int CORRIDOR_CELLS = 2;
    // Longest side of one merged floor or wall quad (keeps light maps detailed).
    static const int MAX_QUAD_SIDE = 8;

    // The sources must have passed CLevelChecker::checkPack.
    static std::vector<SCompiledLevel> compile(const std::vector<CLevelSource>& pack);
    static std::string levelFileName(int number);
    // Writes every file into outDir (each through a temporary file and a rename, so no
    // half-written level is left), skipping files whose content is unchanged, and removes
    // level files numbered after the last level so the game does not load stale ones.
    static bool writePack(const std::vector<SCompiledLevel>& levels, const std::string& outDir, CDiagnostics& diag);
    // Shortest decimal text of a coordinate ("2", "0.79", "-3.5").
    static std::string number(float v);
};
