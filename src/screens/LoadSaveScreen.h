// Load and save screen: lists "saves\*.sav", lets the player pick a file or type a new name,
// and hands the chosen path back to the input dispatch. It never opens a save file itself
// (beyond reading the level line each entry shows).
#pragma once

#include <string>
#include <vector>

#include "SaveSummary.h"
#include "Screen.h"

enum LoadSaveFocus {
    FOCUS_OK = 0,
    FOCUS_CANCEL = 1,
    FOCUS_NAME = 2,
    FOCUS_LIST = 3,
};

// Results of CLoadSaveScreen::handleKey.
const int LOADSAVE_LEAVE = 0;
const int LOADSAVE_PERFORM = 1;
const int LOADSAVE_STAY = 3;

// Longest save name that can be typed.
const int SAVE_NAME_MAX = 25;

// The save list's frame in overlay units: entries are drawn inside it and nowhere else.
const int SAVE_LIST_LEFT = 170;
const int SAVE_LIST_TOP = 170;
const int SAVE_LIST_RIGHT = 630;
const int SAVE_LIST_BOTTOM = 350;

class CLoadSaveScreen : public CScreen {
public:
    int loadTitleTexture;
    int saveTitleTexture;
    int okTexture;
    int cancelTexture;

    std::vector<std::string> fileNames;  // bare names with ".sav", sorted by name
    std::vector<SaveSummary> summaries;  // one per file name: level and date shown
    int listIndex;                       // highlighted entry, -1 for an empty list
    int firstVisible;                    // first entry in view
    int visibleRows;                     // entries the list showed at the last draw
    int rowHeight;                       // overlay units from one entry to the next, last draw
    int focus;                           // LoadSaveFocus
    bool confirmed;                      // a file or name is in the name field, OK may be used
    int chosenIndex;                     // load mode: entry taken into the name field, -1 none
    std::string typedName;               // save mode: the name typed or picked
    bool loadMode;
    bool selectionMoved;
    std::string chosenPath;              // "saves\<name>.sav", set when handleKey returns 1
    std::string statusText;              // one line under the list, e.g. why a save failed

    CLoadSaveScreen(int loadTitle, int saveTitle, int ok, int cancel);

    // Shows the screen afresh in load or save mode: the list re-read, the focus on its first
    // entry, or on Cancel when there is none.
    void open(bool loadMode);
    // Re-reads the names of the save files from the "saves" folder.
    void refreshList();
    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // A character key is typed into the name (save mode); the arrows and paging keys move.
    // Returns 3 stay, 0 leave,
    // 1 load or save with chosenPath.
    int handleKey(GameKey key);
    // Moves the focus to what lies under the pointer (overlay coordinates); true when that is
    // something a click chooses.
    bool pointAt(int x, int y);

private:
    void reset();
    void typeCharacter(unsigned char key);
    void deleteCharacter();
    int enterKey();
    void moveBack();
    void moveForward();
    void jumpInList(int entry);
    void focusFirstEntry();
    void focusLastEntry();
    bool listEntryValid() const;
    void keepHighlightInView();
    void drawList();
    void drawNameField();
};
