// Drawing the notes of play in the 800x600 overlay with the menus' bitmap font and panel.
#include "PlayNotes.h"

#include "BitmapFont.h"
#include "OverlayText.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "OverlayText.h"

// Each pair is a key and what it does; the F1 panel shows them in this order, and keysLayout sizes
// its columns to the widest of each.
const char* const CPlayNotes::KEY_LINES[][2] = {
    {"W / Up", "step forward (into a crate: push it)"},
    {"S / Down", "step back"},
    {"A / D", "step sideways"},
    {"Q / E, Left / Right", "quarter turn left / right"},
    {"mouse", "look around"},
    {"click", "walk to the floor cell under the cross"},
    {"U / Backspace", "undo the last push"},
    {"Y / Shift+U", "redo"},
    {"R", "restart the level (U takes it back)"},
    {"M (held)", "map of the room"},
    {"H", "hint: walk to the next push"},
    {"F1", "this list of keys"},
    {"F2", "bake the light maps"},
    {"F3 / F4", "occlusion culling / wireframe"},
    {"F5 / F6", "multitexturing / light maps"},
    {"F7", "technical display"},
    {"F8 / F12", "quick save / quick load"},
    {"F9", "screenshot"},
    {"F11", "window / full screen"},
    {"Escape", "menu"},
};
// The count follows the array, so a line added above needs no other change.
const int CPlayNotes::KEY_LINE_COUNT = sizeof(KEY_LINES) / sizeof(KEY_LINES[0]);
const char* const CPlayNotes::HINT = "U undo  \xB7  R restart  \xB7  H hint  \xB7  M map  \xB7  F1 keys";
const char* const CPlayNotes::DEAD_END_LINES[2] = {"This level can no longer be solved.",
                                                   "U takes the last push back, R restarts the level."};

namespace {

// These notes always use the 9x15 font, whatever the viewport's size; only the F1 panel picks its
// font from the viewport.
void* const FONT = bitmapFont9By15();
const int CHAR_WIDTH = 9;

// Counts bytes and multiplies by 9: "This level can no longer be solved." has 35 characters, 315
// units, so it is centred at 400 - 157 = 243.
int textWidth(const char* text) {
    int n = 0;
    for (const char* c = text; *c; ++c) ++n;
    return n * CHAR_WIDTH;
}

}  // namespace

// Lighting, texturing, culling and depth testing go off so the flat coloured panels draw over the
// scene; blending is on for the translucent box of the level's moves.
void CPlayNotes::drawNotes(const SInPlay& play) {
    beginOverlay();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // The moves and pushes of this level, just above the HUD.
    if (!play.finished) {
        char levelMoves[64];
        std::snprintf(levelMoves, sizeof levelMoves, "this level: %d moves, %d pushes", play.levelSteps,
                      play.levelMoves);
        glColor4ub(64, 0, 0, 180);
        // The box runs from 228 to 240 plus the text's width and from 496 to 514, leaving 6 units
        // beside the text that starts at 234 and room below its baseline at 510.
        drawFilledRect(228, 496, 240 + overlayTextWidth(OverlayFont{FONT, 15, 3}, levelMoves), 514);
        glColor3ub(255, 255, 255);
        drawText(FONT, 234, 510, levelMoves);
    }

    // The finish panel replaces the dead-end warning; the level line above and the hint note and
    // key hint below are also left out once finished.
    if (play.finished) {
        drawFinish(play);
    } else if (play.deadEnd) {
        drawPanel(170, 60, 630, 112);
        glColor3ub(255, 190, 60);
        drawText(FONT, 400 - textWidth(DEAD_END_LINES[0]) / 2, 82, DEAD_END_LINES[0]);
        glColor3ub(255, 255, 255);
        drawText(FONT, 400 - textWidth(DEAD_END_LINES[1]) / 2, 102, DEAD_END_LINES[1]);
    }

    if (hintNoteShown() && !play.finished) {
        const int width = std::max(textWidth(hintNote[0].c_str()), textWidth(hintNote[1].c_str()));
        drawPanel(400 - width / 2 - 20, 120, 400 + width / 2 + 20, 172);
        glColor3ub(160, 220, 255);
        drawText(FONT, 400 - textWidth(hintNote[0].c_str()) / 2, 142, hintNote[0].c_str());
        glColor3ub(255, 255, 255);
        drawText(FONT, 400 - textWidth(hintNote[1].c_str()) / 2, 162, hintNote[1].c_str());
    }

    // The short key hint is hidden while the F1 panel is open, since that panel lists every key.
    if (play.showHint && !keysShown && !play.finished) {
        drawPanel(400 - textWidth(HINT) / 2 - 16, 470, 400 + textWidth(HINT) / 2 + 16, 494);
        glColor3ub(255, 255, 255);
        drawText(FONT, 400 - textWidth(HINT) / 2, 487, HINT);
    }

    // Drawn last, so the F1 panel covers every other note.
    if (keysShown) drawKeys();

    // Turns back on what the scene draws with before the overlay's state is popped.
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    endOverlay();
}

// The note stays until now plus seconds; duration_cast truncates the double seconds to the clock's
// tick.
void CPlayNotes::showHintNote(const std::string& first, const std::string& second, double seconds) {
    hintNote[0] = first;
    hintNote[1] = second;
    hintNoteUntil = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// A default time_point lies at the clock's epoch, so no note shows before the first showHintNote
// or after hideHintNote.
bool CPlayNotes::hintNoteShown() const { return std::chrono::steady_clock::now() < hintNoteUntil; }

namespace {
const char* const KEYS_TITLE = "Keys";
const char* const KEYS_CLOSE = "any key closes this list";
// Air inside the panel's frame and between the two columns, in overlay units.
const int KEYS_PADDING = 22;
const int KEYS_COLUMN_GAP = 24;
// The panel keeps above the HUD when it fits there, else it may cover it.
const int KEYS_ROOM_ABOVE_HUD = 494;
}  // namespace

// Height counts 23 rows (title, half a row, 20 key rows, half a row, close line). At a 768-pixel
// viewport the 18-pixel font gives rowHeight 18, height 44 + 23 * 18 = 458, top (494 - 458) / 2 =
// 18; at 600 pixels rowHeight 20 gives 504, too tall, so top becomes (600 - 504) / 2 = 48.
CPlayNotes::SKeysLayout CPlayNotes::keysLayout() {
    const OverlayFont font = overlayFont();
    SKeysLayout layout;
    layout.rowHeight = overlayLineHeight(font);
    int keyWidth = 0, textWidth = overlayTextWidth(font, KEYS_CLOSE);
    for (int i = 0; i < KEY_LINE_COUNT; ++i) {
        keyWidth = std::max(keyWidth, overlayTextWidth(font, KEY_LINES[i][0]));
        textWidth = std::max(textWidth, overlayTextWidth(font, KEY_LINES[i][1]));
    }
    // The closing line counts toward the text column's width; the panel is capped at 796 units,
    // leaving at least 2 at each side of the 800-unit overlay.
    const int width = std::min(2 * KEYS_PADDING + keyWidth + KEYS_COLUMN_GAP + textWidth, 796);
    // Title, a half row of air, the rows, a half row of air, the closing line.
    const int height = 2 * KEYS_PADDING + (KEY_LINE_COUNT + 3) * layout.rowHeight;
    layout.left = 400 - width / 2;
    layout.right = layout.left + width;
    layout.top = height <= KEYS_ROOM_ABOVE_HUD ? (KEYS_ROOM_ABOVE_HUD - height) / 2 : std::max(2, (600 - height) / 2);
    layout.bottom = std::min(layout.top + height, 598);
    layout.keyX = layout.left + KEYS_PADDING;
    layout.textX = layout.keyX + keyWidth + KEYS_COLUMN_GAP;
    const int descent = overlayDescent(font);
    // The title's baseline sits one row below the padding, raised by the font's descent so its
    // lower strokes stay inside that row.
    layout.titleY = layout.top + KEYS_PADDING + layout.rowHeight - descent;
    layout.firstRowY = layout.titleY + layout.rowHeight + layout.rowHeight / 2;
    // The closing line sits one and a half rows below the last key row, mirroring the half row of
    // air under the title.
    layout.closeY = layout.firstRowY + (KEY_LINE_COUNT - 1) * layout.rowHeight + layout.rowHeight * 3 / 2;
    return layout;
}

void CPlayNotes::drawKeys() {
    const OverlayFont font = overlayFont();
    const SKeysLayout layout = keysLayout();
    drawPanel(layout.left, layout.top, layout.right, layout.bottom);
    glColor3ub(255, 255, 255);
    drawText(font.glutFont, 400 - overlayTextWidth(font, KEYS_TITLE) / 2, layout.titleY, KEYS_TITLE);
    // Descriptions are cut to the room left in the text column, which only matters when the width
    // cap shrank the panel.
    const int textRoom = layout.right - KEYS_PADDING - layout.textX;
    for (int i = 0; i < KEY_LINE_COUNT; ++i) {
        const int y = layout.firstRowY + i * layout.rowHeight;
        glColor3ub(255, 210, 120);
        drawText(font.glutFont, layout.keyX, y, KEY_LINES[i][0]);
        glColor3ub(235, 235, 235);
        drawText(font.glutFont, layout.textX, y, fitOverlayText(font, KEY_LINES[i][1], textRoom).c_str());
    }
    glColor3ub(170, 170, 170);
    drawText(font.glutFont, 400 - overlayTextWidth(font, KEYS_CLOSE) / 2, layout.closeY, KEYS_CLOSE);
}

// The panel grows 20 units per row up to 10 rows, and up to 30 levels go into three columns 145
// apart: with 25 levels the bottom is 110 + 150 + 200 = 460, and level 25 lands at x 490, y 285.
void CPlayNotes::drawFinish(const SInPlay& play) {
    const int perColumn = 10;
    const int rowsShown = play.levelsCounted < perColumn ? play.levelsCounted : perColumn;
    const int top = 110, bottom = top + 150 + rowsShown * 20;
    drawPanel(170, top, 630, bottom);
    glColor3ub(255, 210, 120);
    const char* heading = "Every level done!";
    drawText(FONT, 400 - textWidth(heading) / 2, top + 30, heading);
    char line[80];
    // totalSeconds 3725 shows as 01:02:05.
    std::snprintf(line, sizeof line, "Time %02d:%02d:%02d   Pushes %d   Moves %d", play.totalSeconds / 3600,
                  play.totalSeconds / 60 % 60, play.totalSeconds % 60, play.totalMoves, play.totalSteps);
    glColor3ub(255, 255, 255);
    drawText(FONT, 400 - textWidth(line) / 2, top + 60, line);
    // Each level as "level: pushes / moves", the way the level list shows its bests.
    glColor3ub(200, 200, 200);
    for (int i = 0; i < play.levelsCounted && i < 3 * perColumn; ++i) {
        // Without step counts each level shows only its pushes, and the legend below says so.
        if (play.stepsByLevel)
            std::snprintf(line, sizeof line, "%02d: %d / %d", i + 1, play.movesByLevel[i], play.stepsByLevel[i]);
        else
            std::snprintf(line, sizeof line, "%02d: %d", i + 1, play.movesByLevel[i]);
        drawText(FONT, 200 + (i / perColumn) * 145, top + 95 + (i % perColumn) * 20, line);
    }
    glColor3ub(150, 150, 150);
    const char* legend = play.stepsByLevel ? "level: pushes / moves" : "level: pushes";
    drawText(FONT, 400 - textWidth(legend) / 2, top + 80, legend);
    glColor3ub(150, 150, 150);
    const char* next = "Enter: on to the high scores";
    drawText(FONT, 400 - textWidth(next) / 2, bottom - 14, next);
}
