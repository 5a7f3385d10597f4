// The announcement of a solved room over the view: "Level N solved", its pushes (and moves)
// against the best so far and the fewest possible, shown until the player walks on or for a
// few seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Screen.h"

struct SSolvedRoom {
    int level = 0;
    int pushes = 0;
    int bestPushes = -1;    // the best before this one, -1 when the level was never solved
    int fewestPushes = -1;  // the fewest that can solve it, -1 when not known
    int moves = -1;         // cells walked in the level, -1 when not counted
    int bestMoves = -1;     // cells walked in the best solve (fewest pushes), -1 when not known
    bool countsForBest = true;  // played from the level's start (not after loading a save)
};

class CSolvedNotice : public CScreen {
public:
    // Shown at least this long, then until the player has walked WALK_ON_DISTANCE from where
    // the room was solved, and never longer than LONGEST_SECONDS.
    static constexpr double SHORTEST_SECONDS = 1.5;
    static constexpr double LONGEST_SECONDS = 8.0;
    static constexpr float WALK_ON_DISTANCE = 2.0f;

    // Starts the announcement; the eye's x and z tell later whether the player walked on.
    void announce(const SSolvedRoom& room, float eyeX, float eyeZ);
    // Counts the time of play the announcement has stood (the update step's seconds).
    void passTime(double seconds);
    // Hides the announcement once its time is up or the player walked on.
    void follow(float eyeX, float eyeZ);
    void hide() { shown = false; }
    bool showing() const { return shown; }
    const SSolvedRoom& room() const { return solved; }

    // The lines shown: the heading, then the pushes (and moves) with best and fewest.
    static std::vector<std::string> lines(const SSolvedRoom& room);
    void drawNotice();

private:
    SSolvedRoom solved;
    bool shown = false;
    double shownSeconds = 0.0;
    float solvedAtX = 0.0f;
    float solvedAtZ = 0.0f;
};
