// Watches the current level: is it lost, how many pushes does it still need, and what is the
// next push of a shortest solution. The quick rules answer at once, on the frame the crates
// come to rest; the search answers later from its own thread, and only for the position it
// was started for. What neither has proven is never claimed.
#pragma once

#include <cstdint>
#include <vector>

#include "LevelPuzzle.h"
#include "PushHint.h"
#include "SolverWorker.h"

class CLevel;

class CDeadEndWatch {
public:
    // Proven lost: by a quick rule, or by a search that went through every position.
    bool deadEnd = false;

    // Brings the answers up to date with the world (the player's place as last followed);
    // returns deadEnd. Cheap when nothing changed; never waits for the search.
    bool check(const CLevel& level);
    // The player's place for the next check (world x and z of the eye).
    void followPlayer(float x, float z);

    // The fewest pushes that still solve the level, -1 while not known.
    int pushesLeft() const;
    // The search for the current position is still under way.
    bool searching() const { return ticket != 0 && !answered; }
    // The hint from the current position and the player's own cell: HINT_UNKNOWN while the
    // search runs or when it gave up, HINT_DEAD when the position is proven lost.
    SPushHint hint() const;
    // Counts the positions judged: it changes whenever the crates or the player's area do.
    int positionNumber() const { return judged; }
    // The room of the last check and where it lies in the world.
    const SLevelGrid& grid() const { return room; }
    // Waits up to `seconds` for the search of the current position (tests only).
    bool waitForSearch(double seconds);

    // How often the level's grid has been built (once per level, not per push).
    int gridBuilds = 0;

    // The search's bounds in the game: see bench/README.md for how they were chosen.
    static SSolveLimits searchLimits();

private:
    CLevelGridCache gridCache;
    std::vector<float> seen;   // level number, then place and state of its crates and fridges
    std::vector<float> current;  // the same list for the frame being checked (its buffer kept)
    bool haveRoom = false;
    bool settled = false;      // no crate was sliding at the last check
    SLevelGrid room;
    int area = -1;             // smallest cell of the player's area, -1 when not known
    bool playerKnown = false;
    float playerX = 0.0f, playerZ = 0.0f;
    int playerCellX = 0, playerCellZ = 0;   // the world cell the player was last placed from
    bool provenByRules = false;
    int judged = 0;
    CSolverWorker worker;
    uint64_t ticket = 0;       // the search of the current position, 0 when none runs
    bool answered = false;
    SSolveResult found;

    // Places the player in the room and returns the smallest cell of their area, -1 when
    // the player is not known or stands nowhere the room can tell.
    int placePlayer(const CLevel& level);
    // Judges the position anew: quick rules now, the search started for later.
    void judge();
    void collect();
};
