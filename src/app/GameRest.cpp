// The game at rest: out of view it draws nothing and its play clock stands still; losing the
// focus in play opens the in-game menu (the game is paused there).
#include "Game.h"

#include <cmath>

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
        // The played time counts from levelStartTime: moving it on by the time out of view
        // keeps the clock where it stood. The update clock starts afresh, so the first update
        // back is an ordinary one.
        const double seconds = static_cast<double>(now - outOfViewCount) / static_cast<double>(counterFrequency);
        if (level && seconds > 0.0)
            level->levelStartTime += static_cast<time_t>(std::llround(seconds));
        lastFrameCount = now;
    }
}
