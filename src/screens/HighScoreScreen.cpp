// High-score list: "hs.lst" in the current folder, ranking, name entry and the list view.
#include "HighScoreScreen.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HighScoreFile.h"
#include "SafeWrite.h"

namespace {
void setGrey(unsigned char grey) { glColor3ub(grey, grey, grey); }
}  // namespace

CHighScoreScreen::CHighScoreScreen(int title, int ok, int notYet)
    : titleTexture(title), okTexture(ok), notYetTexture(notYet), pendingEntry{"", 0, 0, 0},
      insertPosition(-1), focus(HS_FOCUS_OK), nameEntry(false), nameConfirmed(false),
      selectionMoved(false), listUnreadable(false) {
    readList();
}

void CHighScoreScreen::readList() {
    std::string problem;
    const HighScoreRead result = readHighScoreFile(entries, problem);
    listUnreadable = result == HighScoreRead::UNREADABLE;
    if (listUnreadable) {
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
    HighScoreLock lock;
    return writeFileAtomically(HIGHSCORE_LIST_FILE, highScoreText(entries));
}

bool CHighScoreScreen::recordEntry(const HighScoreEntry& entry) {
    // Another copy of the game may have added entries since this one read the list: read
    // it again under the lock and put the new entry among what is there now.
    HighScoreLock lock;
    std::vector<HighScoreEntry> current;
    std::string problem;
    if (readHighScoreFile(current, problem) == HighScoreRead::UNREADABLE) {
        listUnreadable = true;
        std::fprintf(stderr, "High scores: cannot read %s (%s); the new entry is shown but not saved\n",
                     HIGHSCORE_LIST_FILE, problem.c_str());
        entries.insert(entries.begin() + highScoreRank(entries, entry), entry);
        return false;
    }
    listUnreadable = false;
    current.insert(current.begin() + highScoreRank(current, entry), entry);
    entries = current;
    return writeFileAtomically(HIGHSCORE_LIST_FILE, highScoreText(entries));
}

bool CHighScoreScreen::qualifies(int level, int moves, int seconds) {
    HighScoreEntry result{"", level, moves, seconds};
    size_t position = 0;
    while (position < entries.size() && !result.ranksBefore(entries[position]) ) ++position;
    if (position >= static_cast<size_t>(HIGHSCORE_SHOWN)) return false;
    // Only a result that will be offered for naming replaces a pending one.
    pendingEntry = result;
    insertPosition = static_cast<int>(position);
    focus = HS_FOCUS_NAME;
    nameConfirmed = false;
    return true;
}

void CHighScoreScreen::typeCharacter(unsigned char key) {
    // Printable ASCII only; ':' separates the fields of the list file.
    if (key < 32 || key > 126 || key == ':') return;
    if (static_cast<int>(pendingEntry.name.size()) >= HIGHSCORE_NAME_MAX) return;
    pendingEntry.name.push_back(static_cast<char>(key));
}

int CHighScoreScreen::handleKey(unsigned char key, bool textEntry) {
    if (!nameEntry) focus = HS_FOCUS_OK;

    if (key == 13) {
        if (!nameEntry) return HIGHSCORE_LEAVE;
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
            pendingEntry = HighScoreEntry{"", 0, 0, 0};
            nameEntry = false;
            return HIGHSCORE_TO_GAME_MENU;
        }
        if (focus == HS_FOCUS_NOT_YET) {
            nameConfirmed = false;
            return HIGHSCORE_TO_GAME_MENU;
        }
        return HIGHSCORE_STAY_NAME;
    }

    if (key == 27) {
        nameEntry = false;
        return HIGHSCORE_LEAVE;
    }

    if (key >= 100 && key <= 103) {
        if (!nameEntry) return HIGHSCORE_STAY_LIST;
        if (textEntry) {
            // The letters d, e, f and g share their codes with the arrow keys.
            typeCharacter(key);
            return HIGHSCORE_STAY_NAME;
        }
        selectionMoved = true;
        bool leftOrDown = key == 100 || key == 103;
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
        return HIGHSCORE_STAY_NAME;
    }

    if (!nameEntry) return HIGHSCORE_STAY_LIST;
    // Special keys (codes from 104 on) never type; keyboard characters do.
    if (!nameConfirmed && focus == HS_FOCUS_NAME && (textEntry || key < 100)) typeCharacter(key);
    return HIGHSCORE_STAY_NAME;
}

std::string CHighScoreScreen::formatTime(int seconds) {
    if (seconds < 0) seconds = 0;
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
    if (nameEntry)
        drawNamePanel(textures);
    else
        drawList(textures);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    endOverlay();
}

void CHighScoreScreen::drawList(CTextureManager* textures) {
    void* font = GLUT_BITMAP_9_BY_15;
    drawPanel(150, 130, 650, 440);

    setGrey(100);
    drawText(font, 170, 185, "Rank");
    drawText(font, 240, 185, "Name");
    drawText(font, 400, 185, "Level");
    drawText(font, 460, 185, "Moves");
    drawText(font, 520, 185, "Time");

    setGrey(60);
    glBegin(GL_LINES);
    glVertex2i(165, 190);
    glVertex2i(630, 190);
    const int columns[4] = {230, 390, 450, 510};
    for (int x : columns) {
        glVertex2i(x, 175);
        glVertex2i(x, 350);
    }
    glEnd();

    setGrey(100);
    for (int i = 0; i < HIGHSCORE_SHOWN; ++i) {
        int y = 210 + 15 * i;
        char text[32];
        std::snprintf(text, sizeof text, "%2d.", i + 1);
        drawText(font, 175, y, text);
        if (i < static_cast<int>(entries.size())) {
            const HighScoreEntry& entry = entries[i];
            drawText(font, 240, y, entry.name.c_str());
            char level[3];
            std::snprintf(level, sizeof level, "%2d", entry.level);
            drawText(font, 410, y, level);
            std::snprintf(text, sizeof text, "%d", entry.moves);
            drawText(font, 470, y, text);
            drawText(font, 520, y, formatTime(entry.seconds).c_str());
        } else {
            drawText(font, 240, y, "-----");
            drawText(font, 410, y, "--");
            drawText(font, 470, y, "--");
            drawText(font, 520, y, "--:--:--");
        }
    }

    glEnable(GL_TEXTURE_2D);
    setHighlightColour(false);
    drawPicture(textures, titleTexture, 290, 140, 540, 165);
    setHighlightColour(true);
    drawPicture(textures, okTexture, 170, 405, 420, 430);
}

void CHighScoreScreen::drawNamePanel(CTextureManager* textures) {
    glColor4ub(0, 0, 0, 200);
    drawFilledRect(150, 160, 650, 300);
    drawLoop(150, 160, 650, 300, 100);
    drawLoop(152, 161, 648, 299, 150);
    drawLoop(153, 162, 647, 297, 100);

    setGrey(100);
    drawText(GLUT_BITMAP_9_BY_15, 335, 210, "Enter your name");

    bool fieldFocused = focus == HS_FOCUS_NAME;
    unsigned char outer = 100, middle = 150;
    if (fieldFocused) {
        playClick(selectionMoved);
        outer = 200;
        middle = 255;
        setGrey(255);
    } else {
        setHighlightColour(false);
    }
    drawText(GLUT_BITMAP_9_BY_15, 185, 235, pendingEntry.name.c_str());
    drawLoop(180, 220, 620, 240, outer);
    drawLoop(182, 221, 618, 239, middle);
    drawLoop(183, 222, 617, 237, outer);

    glEnable(GL_TEXTURE_2D);
    setHighlightColour(false);
    drawPicture(textures, titleTexture, 290, 170, 540, 195);

    drawEntry(textures, okTexture, focus == HS_FOCUS_OK, selectionMoved, 170, 250, 420, 275);
    drawEntry(textures, notYetTexture, focus == HS_FOCUS_NOT_YET, selectionMoved, 450, 250, 700,
              275);
}
