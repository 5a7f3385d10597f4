// High-score list "hs.lst": ranking, name entry for a new result, and the list view.
#pragma once

#include <string>
#include <vector>

#include "HighScoreEntry.h"
#include "Screen.h"

// Results of CHighScoreScreen::handleKey.
const int HIGHSCORE_LEAVE = 0;
const int HIGHSCORE_STAY_LIST = 2;
const int HIGHSCORE_TO_GAME_MENU = 5;
const int HIGHSCORE_STAY_NAME = 6;

// Focus of the name panel.
const int HS_FOCUS_OK = 0;
const int HS_FOCUS_NOT_YET = 1;
const int HS_FOCUS_NAME = 2;

const int HIGHSCORE_NAME_MAX = 20;
const int HIGHSCORE_SHOWN = 10;

class CHighScoreScreen : public CScreen {
public:
    int titleTexture;
    int okTexture;
    int notYetTexture;

    std::vector<HighScoreEntry> entries;  // best first; may hold more than ten
    HighScoreEntry pendingEntry;          // the result being named
    int insertPosition;
    int focus;
    bool nameEntry;
    bool nameConfirmed;
    bool selectionMoved;
    int enteredLevel;  // levels of the result this game last put in the list, -1 for none
    bool listUnreadable;  // "hs.lst" is there but could not be read: it is never overwritten

    // Reads "hs.lst" from the current folder, creating it empty when it is missing.
    CHighScoreScreen(int title, int ok, int notYet);

    // True when the result ranks among the first ten; it then becomes the pending entry.
    bool qualifies(int level, int moves, int seconds);
    // As qualifies, but a game's result is offered once: only a result with more levels than
    // the one this game already entered is offered again.
    bool offersNameEntry(int level, int moves, int seconds);
    // A new or loaded game: its results have not been entered yet.
    void forgetEnteredResult();
    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // In name entry a character key is typed into the name, the arrows move the focus.
    // Returns 0 leave, 2 stay on the list, 5 to the in-game menu, 6 stay in name entry.
    int handleKey(GameKey key);
    // Moves the focus to what lies under the pointer (overlay coordinates); true when that is
    // something a click chooses.
    bool pointAt(int x, int y);

    void readList();
    // Rewrites "hs.lst" with the entries through the atomic writer, under the list's lock;
    // false when it could not be written or was not, because it could not be read.
    bool writeList() const;
    // Adds a named result: re-reads the list under its lock, puts the result in its place
    // among what is there now, and writes it back, so that results saved meanwhile by
    // another copy of the game are kept. False when the list was not written.
    bool recordEntry(const HighScoreEntry& entry);

    // "hh:mm:ss", each part at least two digits.
    static std::string formatTime(int seconds);

private:
    void typeCharacter(unsigned char key);
    // A typed key in the name panel: Backspace and Delete take the last character back,
    // printable characters are added; either way the focus goes to the name.
    void editName(unsigned char key);
    void drawList(CTextureManager* textures);
    void drawNamePanel(CTextureManager* textures);
};
