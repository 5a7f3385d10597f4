// High-score list: "hs.lst" in the current folder, ranking, name entry and the list view.
#include "HighScoreScreen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files.h"
#include "OverlayText.h"
#include "HighScoreFile.h"
#include "SafeWrite.h"

namespace {
// Sets an opaque grey with equal red, green and blue for the untextured lines and text drawn after
// it.
void setGrey(unsigned char grey) { glColor3ub(grey, grey, grey); }
}  // namespace

CHighScoreScreen::CHighScoreScreen(int title, int ok, int notYet)
    : titleTexture(title), okTexture(ok), notYetTexture(notYet), pendingEntry{"", 0, 0, 0},
      insertPosition(-1), focus(HS_FOCUS_OK), nameEntry(false), nameConfirmed(false),
      selectionMoved(false), enteredLevel(-1), listUnreadable(false) {
    // The list is read at once, so entries and listUnreadable are set before anything is ranked or
    // drawn; enteredLevel starts at -1 so a result of any level can be offered.
    readList();
}

void CHighScoreScreen::readList() {
    std::string problem;
    const HighScoreRead result = readHighScoreFile(entries, problem);
    // The flag is set afresh on every read, so a list that can be read again clears it.
    listUnreadable = result == HighScoreRead::UNREADABLE;
    if (listUnreadable) {
        // An unreadable list is only reported: entries stays empty and writeList refuses to write
        // while the flag is set. A missing list is created empty; if that fails it is only
        // reported.
        std::fprintf(stderr, "High scores: cannot read %s (%s); it is left as it is and no new entry is saved to it\n",
                     HIGHSCORE_LIST_FILE, problem.c_str());
    } else if (result == HighScoreRead::MISSING && !createEmptyHighScoreFile()) {
        std::fprintf(stderr, "High scores: cannot create %s\n", HIGHSCORE_LIST_FILE);
    }
}

bool CHighScoreScreen::writeList() const {
    if (listUnreadable) {
        std::fprintf(stderr, "High scores: %s could not be read, so it is not overwritten\n", HIGHSCORE_LIST_FILE);
        return false;
    }
    // The lock lives until the function returns, so the whole atomic write happens while it is
    // held.
    HighScoreLock lock;
    return writeFileAtomically(HIGHSCORE_LIST_FILE, highScoreText(entries));
}

bool CHighScoreScreen::recordEntry(const HighScoreEntry& entry) {
    // Another copy of the game may have added entries since this one read the list: read
    // it again under the lock and put the new entry among what is there now.
    HighScoreLock lock;
    // The lock taken above stays held through this re-read and the write below, so no other copy
    // can write in between.
    std::vector<HighScoreEntry> current;
    std::string problem;
    if (readHighScoreFile(current, problem) == HighScoreRead::UNREADABLE) {
        listUnreadable = true;
        std::fprintf(stderr, "High scores: cannot read %s (%s); the new entry is shown but not saved\n",
                     HIGHSCORE_LIST_FILE, problem.c_str());
        // Nothing is written: the entry goes only into the list in memory, at its rank, so the
        // player still sees it; this list is not trimmed.
        entries.insert(entries.begin() + highScoreRank(entries, entry), entry);
        return false;
    }
    // A successful re-read clears the flag, so later calls to writeList may write again.
    listUnreadable = false;
    current.insert(current.begin() + highScoreRank(current, entry), entry);
    // Trimming after the insert drops whatever now lies past the tenth result of its level count,
    // which may be the new entry itself.
    keepBoundedEntries(current);
    // The screen now shows the merged list, including results another copy saved meanwhile.
    entries = current;
    return writeFileAtomically(HIGHSCORE_LIST_FILE, highScoreText(entries));
}

bool CHighScoreScreen::qualifies(int level, int moves, int seconds) {
    HighScoreEntry result{"", level, moves, seconds};
    // position ends at the first entry the result ranks before, or at the end: with four entries
    // that all rank before it, position is 4 and it qualifies; if it ranks before none of the
    // first ten, position reaches 10 and it does not.
    size_t position = 0;
    while (position < entries.size() && !result.ranksBefore(entries[position]) ) ++position;
    if (position >= static_cast<size_t>(HIGHSCORE_SHOWN)) return false;
    // Only a result that will be offered for naming replaces a pending one.
    pendingEntry = result;
    // Only kept for reference; recordEntry places the entry by ranking it against the re-read
    // list, not by this index.
    insertPosition = static_cast<int>(position);
    focus = HS_FOCUS_NAME;
    // A new pending result must be named and confirmed again from the start.
    nameConfirmed = false;
    return true;
}

bool CHighScoreScreen::offersNameEntry(int level, int moves, int seconds) {
    // With enteredLevel 5, a level-5 result is refused and a level-6 one offered; -1 lets any
    // level through.
    if (level <= enteredLevel) return false;
    return qualifies(level, moves, seconds);
}

void CHighScoreScreen::forgetEnteredResult() { enteredLevel = -1; }

void CHighScoreScreen::editName(unsigned char key) {
    // 8 is Backspace and 127 Delete; on an empty name they do nothing.
    if (key == 8 || key == 127) {
        if (!pendingEntry.name.empty()) pendingEntry.name.pop_back();
    } else {
        typeCharacter(key);
    }
    // Typing while a button has the focus pulls it back to the name and marks the move so the
    // click plays.
    if (focus != HS_FOCUS_NAME) selectionMoved = true;
    focus = HS_FOCUS_NAME;
    // Any edit withdraws a confirmation, so the name must be confirmed again before OK records it.
    nameConfirmed = false;
}

void CHighScoreScreen::typeCharacter(unsigned char key) {
    // Printable ASCII only; ':' separates the fields of the list file.
    if (key < 32 || key > 126 || key == ':') return;
    // At most HIGHSCORE_NAME_MAX (20) characters; further keys are ignored.
    if (static_cast<int>(pendingEntry.name.size()) >= HIGHSCORE_NAME_MAX) return;
    pendingEntry.name.push_back(static_cast<char>(key));
}

int CHighScoreScreen::handleKey(GameKey key) {
    // Outside name entry the focus is pinned to OK, the only choice on the list view.
    if (!nameEntry) focus = HS_FOCUS_OK;

    if (key == GAME_KEY_ENTER) {
        if (!nameEntry) return HIGHSCORE_LEAVE;
        // First stage: Enter on Not yet leaves without saving; otherwise it confirms a non-empty
        // name and moves the focus to OK, while an empty name stays unconfirmed.
        if (!nameConfirmed) {
            if (focus == HS_FOCUS_NOT_YET) {
                nameEntry = false;
                return HIGHSCORE_TO_GAME_MENU;
            }
            if (!pendingEntry.name.empty()) {
                nameConfirmed = true;
                focus = HS_FOCUS_OK;
            }
            return HIGHSCORE_STAY_NAME;
        }
        if (focus == HS_FOCUS_OK) {
            recordEntry(pendingEntry);
            // enteredLevel is taken before the entry is cleared, so offersNameEntry will not offer
            // this result again; recordEntry's result is not checked, the screen moves on either
            // way.
            enteredLevel = pendingEntry.level;
            pendingEntry = HighScoreEntry{"", 0, 0, 0};
            nameEntry = false;
            return HIGHSCORE_TO_GAME_MENU;
        }
        if (focus == HS_FOCUS_NOT_YET) {
            // After confirmation Not yet only withdraws the confirmation: nameEntry stays true and
            // the typed name is kept.
            nameConfirmed = false;
            return HIGHSCORE_TO_GAME_MENU;
        }
        return HIGHSCORE_STAY_NAME;
    }

    if (key == GAME_KEY_ESCAPE) {
        // Escape leaves from either view and ends name entry without recording anything.
        nameEntry = false;
        return HIGHSCORE_LEAVE;
    }

    if (!nameEntry) return HIGHSCORE_STAY_LIST;
    // Whatever has the focus, typed keys edit the name; the arrows move the focus.
    if (isCharacterKey(key)) {
        editName(static_cast<unsigned char>(key));
        return HIGHSCORE_STAY_NAME;
    }
    // Takes every key whose value lies from GAME_KEY_LEFT to GAME_KEY_DOWN, so it depends on those
    // keys' order.
    if (key >= GAME_KEY_LEFT && key <= GAME_KEY_DOWN) {
        selectionMoved = true;
        bool leftOrDown = key == GAME_KEY_LEFT || key == GAME_KEY_DOWN;
        // Confirmed, the arrows toggle OK and Not yet. Unconfirmed, left or down swap name and Not
        // yet, and right or up go OK to Not yet to name to Not yet, so OK cannot be reached by
        // arrow before confirmation.
        if (nameConfirmed) {
            if (focus == HS_FOCUS_OK)
                focus = HS_FOCUS_NOT_YET;
            else if (focus == HS_FOCUS_NOT_YET)
                focus = HS_FOCUS_OK;
        } else if (leftOrDown) {
            focus = focus == HS_FOCUS_NAME ? HS_FOCUS_NOT_YET : HS_FOCUS_NAME;
        } else {
            focus = focus == HS_FOCUS_OK ? HS_FOCUS_NOT_YET
                                         : focus == HS_FOCUS_NOT_YET ? HS_FOCUS_NAME : HS_FOCUS_NOT_YET;
        }
    }
    // Other named keys never type.
    return HIGHSCORE_STAY_NAME;
}

bool CHighScoreScreen::pointAt(int x, int y) {
    // Rectangles are half-open: the right and bottom edges lie outside.
    auto inside = [x, y](int left, int top, int right, int bottom) {
        return x >= left && x < right && y >= top && y < bottom;
    };
    // On the list view only the OK area counts, and the focus is not changed.
    if (!nameEntry) return inside(170, 455, 300, 480);
    int previous = focus;
    bool choosable = false;
    // The field is a target only before confirmation; afterwards the pointer over it leaves the
    // focus as it is.
    if (!nameConfirmed && inside(180, 220, 620, 240)) {
        focus = HS_FOCUS_NAME;
    } else if (inside(170, 250, 300, 275)) {
        // Before the name is confirmed, OK under the pointer confirms it as Enter would.
        focus = nameConfirmed ? HS_FOCUS_OK : HS_FOCUS_NAME;
        // OK chooses once the name is confirmed, or when there is a name for it to confirm.
        choosable = nameConfirmed || !pendingEntry.name.empty();
    } else if (inside(450, 250, 580, 275)) {
        focus = HS_FOCUS_NOT_YET;
        choosable = true;
    }
    // A new focus marks the move so the click sounds on the next draw.
    if (focus != previous) selectionMoved = true;
    return choosable;
}

std::string CHighScoreScreen::formatTime(int seconds) {
    // Negative times show as zero.
    if (seconds < 0) seconds = 0;
    // 3725 seconds gives 1, 2 and 5, so "01:02:05"; hours above 99 keep all their digits, 360000
    // gives "100:00:00".
    int parts[3] = {seconds / 3600, (seconds % 3600) / 60, seconds % 60};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) text += ":";
        if (parts[i] < 10) text += "0";
        text += std::to_string(parts[i]);
    }
    return text;
}

void CHighScoreScreen::draw(CPlayer*, CTextureManager* textures, float*) {
    beginOverlay();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    // Both views share the overlay state set above and turn texturing on themselves before their
    // pictures.
    if (nameEntry)
        drawNamePanel(textures);
    else
        drawList(textures);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    endOverlay();
}

// Columns are measured in the font of this resolution: each starts where the widest text of
// the one before ends, so a name of the longest allowed length never runs into the level.
void CHighScoreScreen::drawList(CTextureManager* textures) {
    const int left = 100, right = 700, top = 110, bottom = 490;
    drawPanel(left, top, right, bottom);
    OverlayFont font = overlayFont();
    const int line = overlayLineHeight(font);
    const int gap = overlayTextWidth(font, "  ");

    // Empty rows show "-----", so the name column is also wide enough for that placeholder.
    std::vector<std::string> names;
    for (int i = 0; i < HIGHSCORE_SHOWN; ++i)
        names.push_back(i < static_cast<int>(entries.size()) ? entries[i].name : "-----");
    int nameWidth = overlayTextWidth(font, "Name");
    for (const std::string& name : names) nameWidth = std::max(nameWidth, overlayTextWidth(font, name));
    const int rankX = left + 20;
    const int nameX = rankX + overlayTextWidth(font, "Rank") + gap;
    // The time column has room for a three-digit hour, as formatTime can produce.
    const int timeWidth = std::max(overlayTextWidth(font, "Time"), overlayTextWidth(font, "000:00:00"));
    int movesWidth = overlayTextWidth(font, "Moves");
    // The moves column widens to the longest move count among the shown entries.
    for (int i = 0; i < HIGHSCORE_SHOWN && i < static_cast<int>(entries.size()); ++i)
        movesWidth = std::max(movesWidth, overlayTextWidth(font, std::to_string(entries[i].moves)));
    const int levelWidth = overlayTextWidth(font, "Level");
    // From the right edge inwards: time, moves, level; the name gets what is left.
    const int timeX = right - 20 - timeWidth;
    const int movesX = timeX - gap - movesWidth;
    const int levelX = movesX - gap - levelWidth;
    // Wide level, moves or time columns shrink nameRoom; names are cut to it by fitOverlayText.
    const int nameRoom = levelX - gap - nameX;

    const int headerBaseline = 175;
    setGrey(150);
    drawText(font.glutFont, rankX, headerBaseline, "Rank");
    drawText(font.glutFont, nameX, headerBaseline, "Name");
    drawText(font.glutFont, levelX, headerBaseline, "Level");
    drawText(font.glutFont, movesX, headerBaseline, "Moves");
    drawText(font.glutFont, timeX, headerBaseline, "Time");

    // Rows start just under the header text's descent.
    const int rowsTop = headerBaseline + overlayDescent(font) + 4;
    setGrey(60);
    glBegin(GL_LINES);
    glVertex2i(left + 15, rowsTop);
    glVertex2i(right - 15, rowsTop);
    // Separators sit half a gap left of each column and run from above the header to below the
    // tenth row.
    const int columns[4] = {nameX - gap / 2, levelX - gap / 2, movesX - gap / 2, timeX - gap / 2};
    for (int x : columns) {
        glVertex2i(x, headerBaseline - line + 4);
        glVertex2i(x, rowsTop + HIGHSCORE_SHOWN * line + 4);
    }
    glEnd();

    for (int i = 0; i < HIGHSCORE_SHOWN; ++i) {
        // Row i's baseline is the bottom of its line cell minus the descent, so row 0 fills the
        // first cell under rowsTop.
        int y = rowsTop + (i + 1) * line - overlayDescent(font);
        bool filled = i < static_cast<int>(entries.size());
        setGrey(filled ? 210 : 140);
        char text[32];
        std::snprintf(text, sizeof text, "%2d.", i + 1);
        drawText(font.glutFont, rankX, y, text);
        drawText(font.glutFont, nameX, y, fitOverlayText(font, names[i], nameRoom).c_str());
        if (filled) {
            const HighScoreEntry& entry = entries[i];
            std::snprintf(text, sizeof text, "%2d", entry.level);
            drawText(font.glutFont, levelX, y, text);
            std::snprintf(text, sizeof text, "%d", entry.moves);
            drawText(font.glutFont, movesX, y, text);
            drawText(font.glutFont, timeX, y, formatTime(entry.seconds).c_str());
        } else {
            drawText(font.glutFont, levelX, y, "--");
            drawText(font.glutFont, movesX, y, "--");
            drawText(font.glutFont, timeX, y, "--:--:--");
        }
    }

    // Texturing is turned on only now, for the title and the OK picture, which is always drawn
    // highlighted.
    glEnable(GL_TEXTURE_2D);
    drawTitle(textures, titleTexture, 120, 145);
    setHighlightColour(true);
    drawPicture(textures, okTexture, 170, 455, 420, 480);
}

void CHighScoreScreen::drawNamePanel(CTextureManager* textures) {
    glColor4ub(PANEL_GREY, PANEL_GREY, PANEL_GREY + 4, 255);
    drawFilledRect(150, 160, 650, 300);
    drawLoop(150, 160, 650, 300, 100);
    drawLoop(152, 161, 648, 299, 150);
    drawLoop(153, 162, 647, 297, 100);

    OverlayFont font = overlayFont();
    setGrey(150);
    drawText(font.glutFont, 400 - overlayTextWidth(font, "Enter your name") / 2, 212, "Enter your name");

    bool fieldFocused = focus == HS_FOCUS_NAME;
    unsigned char outer = 100, middle = 150;
    // A focused field gets a brighter frame, white text and the click; otherwise the unhighlighted
    // colour.
    if (fieldFocused) {
        playClick(selectionMoved);
        outer = 200;
        middle = 255;
        setGrey(255);
    } else {
        setHighlightColour(false);
    }
    std::string shown = pendingEntry.name;
    // An underscore cursor is shown only while the field has the focus.
    if (fieldFocused) shown += "_";
    drawText(font.glutFont, 186, 237 - overlayDescent(font), shown.c_str());
    drawLoop(180, 220, 620, 240, outer);
    drawLoop(182, 221, 618, 239, middle);
    drawLoop(183, 222, 617, 237, outer);

    glEnable(GL_TEXTURE_2D);
    drawTitle(textures, titleTexture, 170, 195);

    // Each button is highlighted when it has the focus; drawEntry also receives selectionMoved.
    drawEntry(textures, okTexture, focus == HS_FOCUS_OK, selectionMoved, 170, 250, 420, 275);
    drawEntry(textures, notYetTexture, focus == HS_FOCUS_NOT_YET, selectionMoved, 450, 250, 700,
              275);
}
