// H in play: the hint of the current position carried out. With step movement the player is
// walked cell by cell to where the next push of a shortest solution begins and then turned to
// face the crate; the push itself is left to the player (W). While the search is still at work
// the request waits for its answer, unless the player moves first. In free walking only the
// note is shown.
#pragma once

#include "LevelSource.h"

class CGame;

class CHintWalk {
public:
    // H was pressed.
    void request(CGame& game);
    // Every frame of play, after the step walker has moved.
    void update(CGame& game);
    // A hint is being waited for or walked to.
    bool active() const { return waitingForAnswer || turnPending; }

private:
    bool waitingForAnswer = false;  // H came while the search was running
    bool turnPending = false;       // walking to standX, standZ; then face `face`
    int standX = 0, standZ = 0;     // world cell where the push begins
    Direction face = DIR_NORTH;
};
