// Notes over the scene in play: the pushes of the current level beside the HUD, the key hint
// at the start of a game, the warning when the level can no longer be solved, and the panel
// of keys that F1 opens until any key is pressed.
#pragma once

#include <chrono>
#include <string>

#include "Screen.h"

class CPlayNotes : public CScreen {
public:
    bool keysShown = false;  // the F1 panel of keys is open

    struct SInPlay {
        int levelMoves;      // pushes in the current level
        bool showHint;       // the short key hint at the bottom
        bool deadEnd;        // the current level can no longer be solved
        bool finished;       // every level solved: the finish panel
        int totalSeconds;
        int totalMoves;
        const int* movesByLevel;  // moves of level 1, 2, ...
        int levelsCounted;
        int levelSteps = 0;  // cells walked in the current level
        int totalSteps = 0;  // cells walked in the game
        const int* stepsByLevel = nullptr;  // cells walked in level 1, 2, ... (as many as movesByLevel)
    };
    void drawNotes(const SInPlay& play);

    // The note of the hint (H): two lines shown for a few seconds.
    void showHintNote(const std::string& first, const std::string& second, double seconds = 6.0);
    bool hintNoteShown() const;
    void hideHintNote() { hintNoteUntil = std::chrono::steady_clock::time_point(); }
    std::string hintNote[2];
    void drawFinish(const SInPlay& play);
    // The F1 panel, laid out for the font of the current viewport.
    void drawKeys();

    // Where the F1 panel and its text go in the 800x600 overlay (text y values are baselines).
    struct SKeysLayout {
        int left, top, right, bottom;
        int keyX, textX;  // the key column and the column of what each key does
        int titleY, firstRowY, rowHeight, closeY;
    };
    static SKeysLayout keysLayout();

    // The lines of the F1 panel: key, then what it does.
    static const char* const KEY_LINES[][2];
    static const int KEY_LINE_COUNT;
    static const char* const HINT;
    static const char* const DEAD_END_LINES[2];

private:
    std::chrono::steady_clock::time_point hintNoteUntil;
};
