// The level list of the start menu and the in-game menu: every level reached so far with its
// title and the best pushes, then moves, and time; Enter starts a game at the highlighted level,
// Escape goes back.
#pragma once

#include <string>
#include <vector>

#include "Screen.h"

class CProgress;

class CLevelSelectScreen : public CScreen {
public:
    struct SRow {
        int level;
        std::string title;
        int bestMoves;    // -1: not solved yet
        int bestSeconds;
        int bestSteps = -1;  // cells walked in the best solve, -1: not known
        bool bestWithHints = false;  // the best moves were made with hints
        bool hasReplay = false;      // a replay of the level's best play can be watched
    };
    std::vector<SRow> rows;
    int highlight = 0;
    bool selectionMoved = false;
    int titleTexture = -1;  // the "Levels" picture of the menu
    // The level being played and the fewest pushes that still solve it from where it stands,
    // once the search knows them (-1 otherwise); shown under the list.
    int currentLevel = -1;
    int currentPushesLeft = -1;
    // Why the last Watch could not start (shown under the list until the list is opened again).
    std::string statusText;

    // The rows for the levels 1..reached that have a level file.
    void refresh(const CProgress& progress);
    // LEVEL_SELECT_STAY, LEVEL_SELECT_BACK, LEVEL_SELECT_WATCH (W on a level with a replay: the
    // highlighted row's), or the number of the level to start. Up and Down
    // move a row, Home and End go to the first and the last level, Page Up and Page Down a
    // page of rows up or down.
    int handleKey(GameKey key);
    // The level of the highlighted row (0 when there is none).
    int highlightedLevel() const;
    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;

    // "3 pushes 41 moves 3:05" (the moves left out when not known), with " hints" after it
    // when the best was made with hints, or "not solved yet".
    static std::string bestText(const SRow& row);

private:
    // Home, End, Page Up, Page Down: the highlight jumps (other keys do nothing).
    void jumpTo(GameKey key);
};

const int LEVEL_SELECT_STAY = 0;
const int LEVEL_SELECT_BACK = -1;
const int LEVEL_SELECT_WATCH = -2;
