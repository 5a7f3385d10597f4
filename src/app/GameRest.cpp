// The game at rest: out of view it draws nothing and its play clock stands still; losing the
// focus in play opens the in-game menu (the game is paused there).
#include "Game.h"

#include "Clock.h"
#include "GameState.h"
#include "Level.h"

void CGame::viewChanged(bool inView, bool focused)
{
    if (state == STATE_PLAYING && (!inView || !focused))
        pausePlay();
    const int64_t now = queryPerformanceCounter();
    if (!inView && !outOfView) {
        outOfView = true;
        outOfViewCount = now;
    } else if (inView && outOfView) {
        outOfView = false;
        // The game's clock stood still meanwhile (time steps out of view are not counted), so
        // the played time stands where it stood. The frame clocks start afresh, so the first
        // frame back is an ordinary one.
        lastFrameCount = now;
        lastAnimationCount = now;
        lastSecondCount = now;
    }
}
