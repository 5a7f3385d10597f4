// The level list: rows from the progress file and the level files' titles.
#include "LevelSelectScreen.h"

#include <GL/gl.h>

#include <cstdio>

#include "LevelNotes.h"
#include "OverlayText.h"
#include "Progress.h"
#include "ReplayStore.h"

namespace {
// Fourteen rows of 18 run from 200 to 434, clear of the status line at 445.
const int VISIBLE_ROWS = 14;
const int ROW_HEIGHT = 18;
const int LIST_TOP = 200;
}  // namespace

void CLevelSelectScreen::refresh(const CProgress& progress) {
    rows.clear();
    // Rows stop at the level reached, at MAX_LEVEL or at the first level whose notes cannot be
    // read.
    for (int level = 1; level <= progress.reached && level <= CProgress::MAX_LEVEL; ++level) {
        SLevelNotes notes;
        if (!readLevelNotes(level, notes)) break;  // the levels end at the first missing file
        // Best moves and seconds of -1 mark an unsolved level, shown by bestText as "not solved
        // yet".
        SRow row{level, notes.title, -1, -1};
        const auto best = progress.bests.find(level);
        if (best != progress.bests.end()) {
            row.bestMoves = best->second.moves;
            row.bestSeconds = best->second.seconds;
            row.bestSteps = best->second.steps;
            row.bestWithHints = best->second.hinted;
        }
        row.hasReplay = replayExists(level);
        rows.push_back(row);
    }
    // With no rows read, a placeholder row for level 1 keeps highlight valid and Enter still
    // yields a level.
    if (rows.empty()) rows.push_back(SRow{1, "", -1, -1});
    // The highlight starts on the last row, the furthest level reached.
    highlight = static_cast<int>(rows.size()) - 1;  // the furthest level first
    statusText.clear();
}

int CLevelSelectScreen::highlightedLevel() const {
    // 0 stands for no level when highlight lies outside the rows.
    if (highlight < 0 || highlight >= static_cast<int>(rows.size())) return 0;
    return rows[highlight].level;
}

int CLevelSelectScreen::handleKey(GameKey key) {
    const int count = static_cast<int>(rows.size());
    switch (static_cast<int>(key)) {
    case GAME_KEY_ENTER:
        // Enter returns the highlighted level's own number.
        return count > 0 ? rows[highlight].level : LEVEL_SELECT_STAY;
    case GAME_KEY_ESCAPE:
        return LEVEL_SELECT_BACK;
    case 'w':
    case 'W':
        // W acts only when the highlighted level has a replay.
        return count > 0 && rows[highlight].hasReplay ? LEVEL_SELECT_WATCH : LEVEL_SELECT_STAY;
    case GAME_KEY_UP:
    case 'e':  // the menus take the letters e and g as the arrows
        // Up from the first row wraps to the last; selectionMoved is set even with a single row.
        if (count > 0) highlight = highlight == 0 ? count - 1 : highlight - 1;
        selectionMoved = true;
        return LEVEL_SELECT_STAY;
    case GAME_KEY_DOWN:
    case 'g':
        // Down from the last row wraps to the first.
        if (count > 0) highlight = highlight == count - 1 ? 0 : highlight + 1;
        selectionMoved = true;
        return LEVEL_SELECT_STAY;
    default:
        // jumpTo ignores every key other than Home, End and the page keys.
        jumpTo(key);
        return LEVEL_SELECT_STAY;
    }
}

void CLevelSelectScreen::jumpTo(GameKey key) {
    const int last = static_cast<int>(rows.size()) - 1;
    if (last < 0) return;
    int wanted = highlight;
    switch (static_cast<int>(key)) {
    case GAME_KEY_HOME: wanted = 0; break;
    case GAME_KEY_END: wanted = last; break;
    // Page moves do not wrap but are clamped: from 3, Page Up gives -11, clamped to 0; from 3 of
    // 20 rows, Page Down gives 17.
    case GAME_KEY_PAGE_UP: wanted = highlight - VISIBLE_ROWS; break;
    case GAME_KEY_PAGE_DOWN: wanted = highlight + VISIBLE_ROWS; break;
    default: return;
    }
    wanted = wanted < 0 ? 0 : wanted > last ? last : wanted;
    // The click sounds only when the highlight actually changes.
    if (wanted != highlight) selectionMoved = true;
    highlight = wanted;
}

std::string CLevelSelectScreen::bestText(const SRow& row) {
    if (row.bestMoves < 0) return "not solved yet";
    char text[96];
    // Seconds are shown as minutes:seconds, so 125 gives "2:05".
    if (row.bestSteps >= 0)
        std::snprintf(text, sizeof text, "%d pushes %d moves %d:%02d", row.bestMoves, row.bestSteps,
                      row.bestSeconds / 60, row.bestSeconds % 60);
    else
        std::snprintf(text, sizeof text, "%d pushes  %d:%02d", row.bestMoves, row.bestSeconds / 60,
                      row.bestSeconds % 60);
    // " hints" is added when the best was set with hints.
    if (row.bestWithHints) return std::string(text) + " hints";
    return text;
}

void CLevelSelectScreen::draw(CPlayer*, CTextureManager* textures, float*) {
    beginOverlay();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    drawPanel(130, 130, 670, 480);

    const OverlayFont font = overlayFont();
    // A window of rows that keeps the highlight in view.
    int first = highlight - VISIBLE_ROWS + 1;
    // first is highlight minus 13, at least 0: with highlight 20 rows 7 to 20 show, the highlight
    // at the bottom; below 14 the list starts at row 0.
    if (first < 0) first = 0;
    for (int i = first; i < static_cast<int>(rows.size()) && i < first + VISIBLE_ROWS; ++i) {
        const SRow& row = rows[i];
        const bool highlighted = i == highlight;
        if (highlighted) playClick(selectionMoved);
        setHighlightColour(highlighted);
        if (!highlighted) glColor3ub(150, 150, 150);
        char label[96];
        // A star after the number: the level's best play can be watched.
        std::snprintf(label, sizeof label, "%02d%c %s", row.level, row.hasReplay ? '*' : ' ', row.title.c_str());
        // The row's baseline from its place in the window, 18 apart from 200.
        const int y = LIST_TOP + (i - first) * ROW_HEIGHT;
        if (highlighted) {
            // The marker spans from 13 above the baseline to 3 below it.
            drawMarker(160, y - 13, y + 3);
            setHighlightColour(true);
        }
        // The overlay font of this resolution, as on the other screens; a long title is cut
        // before the best column.
        drawText(font.glutFont, 160, y, fitOverlayText(font, label, 230).c_str());
        // The best column starts at 400 and is cut to 260.
        drawText(font.glutFont, 400, y, fitOverlayText(font, bestText(row), 260).c_str());
    }
    glColor3ub(150, 150, 150);
    // A status text takes the line; otherwise the solvable line shows only when a current level
    // and its pushes left are known.
    if (!statusText.empty()) {
        drawText(font.glutFont, 160, 445, fitOverlayText(font, statusText, 500).c_str());
    } else if (currentLevel > 0 && currentPushesLeft >= 0) {
        char solvable[64];
        std::snprintf(solvable, sizeof solvable, "level %02d now: solvable in %d pushes", currentLevel,
                      currentPushesLeft);
        drawText(font.glutFont, 160, 445, solvable);
    }
    bool anyReplay = false;
    // The help line mentions W only when some row has a replay.
    for (const SRow& row : rows) anyReplay = anyReplay || row.hasReplay;
    drawText(font.glutFont, 160, 465,
             fitOverlayText(font, anyReplay ? "Enter: play   W: Watch a level with *   Escape: back"
                                            : "Enter: play from this level    Escape: back",
                            500)
                 .c_str());

    glEnable(GL_TEXTURE_2D);
    drawTitle(textures, titleTexture, 140, 165);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    endOverlay();
}
