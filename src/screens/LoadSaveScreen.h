// Load and save screen: lists "saves\*.sav", lets the player pick a file or type a new name,
// and hands the chosen path back to the input dispatch. It never opens a save file itself.
#pragma once

#include <string>
#include <vector>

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

class CLoadSaveScreen : public CScreen {
public:
    int loadTitleTexture;
    int saveTitleTexture;
    int okTexture;
    int cancelTexture;

    std::vector<std::string> fileNames;  // bare names with ".sav", sorted by name
    int listIndex;                       // highlighted entry, -1 for an empty list
    int focus;                           // LoadSaveFocus
    bool confirmed;                      // a file or name is in the name field, OK may be used
    int chosenIndex;                     // load mode: entry taken into the name field, -1 none
    std::string typedName;               // save mode: the name typed or picked
    bool loadMode;
    bool selectionMoved;
    std::string chosenPath;              // "saves\<name>.sav", set when handleKey returns 1
    std::string failure;                 // why the last save or load failed; shown until the screen is left

    CLoadSaveScreen(int loadTitle, int saveTitle, int ok, int cancel);

    // Re-reads the names of the save files from the "saves" folder.
    void refreshList();
    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;
    // textEntry: the key came from the keyboard and may be typed. Returns 3 stay, 0 leave,
    // 1 load or save with chosenPath.
    int handleKey(unsigned char key, bool textEntry);

private:
    void reset();
    void typeCharacter(unsigned char key);
    int enterKey();
    void moveBack();
    void moveForward();
    void focusFirstEntry();
    void focusLastEntry();
    bool listEntryValid() const;
};
