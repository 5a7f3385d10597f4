// The solved-room announcement: its lines, how long it stays, and its panel at the top of the view.
#include "SolvedNotice.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "OverlayText.h"

namespace {
// The panel is as wide as its longest line needs, at least this wide, and never wider than
// the screen's margins.
const int PANEL_NARROWEST = 400, PANEL_WIDEST = 760, PANEL_TOP = 14, PANEL_PADDING = 16;

// "Pushes 12  (best 10, fewest 8)"; "new best" when this one beats the best so far.
std::string countLine(const char* what, int count, int best, int fewest, bool countsForBest) {
    std::string line = std::string(what) + " " + std::to_string(count);
    std::vector<std::string> notes;
    if (countsForBest && (best < 0 || count < best))
        notes.push_back(best < 0 ? "first solve" : "new best, was " + std::to_string(best));
    else if (best >= 0)
        notes.push_back("best " + std::to_string(best));
    // After a load the count holds only part of the level's pushes: no claim against the fewest.
    if (fewest >= 0)
        notes.push_back(countsForBest && count <= fewest ? "the fewest possible" : "fewest " + std::to_string(fewest));
    if (notes.empty()) return line;
    line += "  (";
    for (size_t i = 0; i < notes.size(); ++i) line += (i > 0 ? ", " : "") + notes[i];
    return line + ")";
}
}  // namespace

void CSolvedNotice::announce(const SSolvedRoom& room, float eyeX, float eyeZ) {
    solved = room;
    shown = true;
    shownSeconds = 0.0;
    solvedAtX = eyeX;
    solvedAtZ = eyeZ;
}

void CSolvedNotice::passTime(double seconds) {
    if (shown && seconds > 0.0) shownSeconds += seconds;
}

void CSolvedNotice::follow(float eyeX, float eyeZ) {
    if (!shown) return;
    const double seconds = shownSeconds;
    const bool walkedOn = std::hypot(eyeX - solvedAtX, eyeZ - solvedAtZ) >= WALK_ON_DISTANCE;
    if (seconds >= LONGEST_SECONDS || (seconds >= SHORTEST_SECONDS && walkedOn)) shown = false;
}

std::vector<std::string> CSolvedNotice::lines(const SSolvedRoom& room) {
    std::vector<std::string> text;
    text.push_back("Level " + std::to_string(room.level) + " solved");
    text.push_back(countLine("Pushes", room.pushes, room.bestPushes, room.fewestPushes, room.countsForBest));
    // The best is the solve with the fewest pushes: its moves are shown beside, not ranked.
    if (room.moves >= 0) {
        std::string moves = "Moves " + std::to_string(room.moves);
        if (room.bestMoves >= 0) moves += "  (" + std::to_string(room.bestMoves) + " in your best)";
        text.push_back(moves);
    }
    return text;
}

void CSolvedNotice::drawNotice() {
    if (!shown) return;
    beginOverlay();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const std::vector<std::string> text = lines(solved);
    const OverlayFont font = overlayFont();
    const int line = overlayLineHeight(font);
    int width = PANEL_NARROWEST;
    for (const std::string& t : text) width = std::max(width, overlayTextWidth(font, t) + 2 * PANEL_PADDING);
    width = std::min(width, PANEL_WIDEST);
    const int bottom = PANEL_TOP + 12 + static_cast<int>(text.size()) * line + 4;
    drawPanel(400 - width / 2, PANEL_TOP, 400 + width / 2, bottom);
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string shownText = fitOverlayText(font, text[i], width - 2 * PANEL_PADDING);
        const int x = 400 - overlayTextWidth(font, shownText) / 2;
        const int y = PANEL_TOP + 8 + static_cast<int>(i + 1) * line - overlayDescent(font);
        if (i == 0)
            glColor3ub(255, 210, 120);
        else
            glColor3ub(235, 235, 235);
        drawText(font.glutFont, x, y, shownText.c_str());
    }
    endOverlay();
}
