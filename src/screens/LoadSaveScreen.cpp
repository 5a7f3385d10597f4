// Load and save screen: key handling over the save list, the name field and the two buttons.
#include "LoadSaveScreen.h"

#include <GL/freeglut.h>

#include "Files.h"

namespace {
const char* const SAVE_FOLDER = "saves";
const char* const SAVE_PREFIX = "saves\\";
const char* const SAVE_EXTENSION = ".sav";

bool endsWithSaveExtension(const std::string& name) {
    const std::string extension = SAVE_EXTENSION;
    return name.size() >= extension.size() + 1 &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

void frameColours(bool active, unsigned char& outer, unsigned char& middle) {
    outer = active ? 200 : 60;
    middle = active ? 255 : 100;
}
}  // namespace

CLoadSaveScreen::CLoadSaveScreen(int loadTitle, int saveTitle, int ok, int cancel)
    : loadTitleTexture(loadTitle), saveTitleTexture(saveTitle), okTexture(ok),
      cancelTexture(cancel), listIndex(-1), focus(FOCUS_CANCEL), confirmed(false), chosenIndex(-1),
      loadMode(true), selectionMoved(false) {
    refreshList();
    reset();
}

void CLoadSaveScreen::refreshList() { fileNames = listGameFiles(SAVE_FOLDER, SAVE_EXTENSION); }

void CLoadSaveScreen::reset() {
    if (fileNames.empty()) {
        focus = FOCUS_CANCEL;
        listIndex = -1;
    } else {
        focus = FOCUS_LIST;
        listIndex = 0;
    }
    chosenIndex = -1;
    typedName.clear();
    confirmed = false;
    failure.clear();
}

void CLoadSaveScreen::typeCharacter(unsigned char key) {
    // Printable ASCII only; path separators would let the name leave the save folder.
    if (key < 32 || key > 126 || key == '/' || key == '\\') return;
    if (static_cast<int>(typedName.size()) >= SAVE_NAME_MAX) return;
    typedName.push_back(static_cast<char>(key));
}

bool CLoadSaveScreen::listEntryValid() const {
    return listIndex >= 0 && listIndex < static_cast<int>(fileNames.size());
}

int CLoadSaveScreen::enterKey() {
    if (focus == FOCUS_CANCEL) return LOADSAVE_LEAVE;

    if (focus == FOCUS_LIST) {
        // The folder may have lost its files since the last reset: there is nothing to take.
        if (!listEntryValid()) {
            focus = FOCUS_CANCEL;
            return LOADSAVE_STAY;
        }
        if (loadMode) {
            chosenIndex = listIndex;
        } else {
            typedName = fileNames[listIndex];
        }
        confirmed = true;
        focus = FOCUS_OK;
        return LOADSAVE_STAY;
    }

    if (focus == FOCUS_NAME) {
        if (loadMode) return LOADSAVE_STAY;
        if (typedName.empty()) {
            confirmed = false;
        } else {
            confirmed = true;
            focus = FOCUS_OK;
        }
        return LOADSAVE_STAY;
    }

    // FOCUS_OK
    if (!confirmed) return LOADSAVE_STAY;
    if (loadMode) {
        if (chosenIndex < 0 || chosenIndex >= static_cast<int>(fileNames.size())) {
            focus = FOCUS_CANCEL;
            confirmed = false;
            return LOADSAVE_STAY;
        }
        chosenPath = SAVE_PREFIX + fileNames[chosenIndex];
        return LOADSAVE_PERFORM;
    }
    if (typedName.empty()) return LOADSAVE_LEAVE;
    chosenPath = SAVE_PREFIX + typedName;
    if (!endsWithSaveExtension(typedName)) chosenPath += SAVE_EXTENSION;
    return LOADSAVE_PERFORM;
}

void CLoadSaveScreen::focusLastEntry() {
    if (fileNames.empty()) return;
    focus = FOCUS_LIST;
    listIndex = static_cast<int>(fileNames.size()) - 1;
}

void CLoadSaveScreen::focusFirstEntry() {
    if (fileNames.empty()) return;
    focus = FOCUS_LIST;
    listIndex = 0;
}

void CLoadSaveScreen::moveBack() {
    if (focus == FOCUS_LIST) {
        if (listIndex > 0)
            --listIndex;
        else
            focus = FOCUS_CANCEL;
        return;
    }
    if (loadMode) {
        if (focus == FOCUS_CANCEL && confirmed)
            focus = FOCUS_OK;
        else if (focus == FOCUS_CANCEL || focus == FOCUS_OK)
            focusLastEntry();
        return;
    }
    switch (focus) {
    case FOCUS_OK: focus = FOCUS_NAME; break;
    case FOCUS_CANCEL: focus = confirmed ? FOCUS_OK : FOCUS_NAME; break;
    case FOCUS_NAME:
        if (fileNames.empty())
            focus = FOCUS_CANCEL;
        else
            focusLastEntry();
        break;
    default: break;
    }
}

void CLoadSaveScreen::moveForward() {
    if (focus == FOCUS_OK) {
        focus = FOCUS_CANCEL;
        return;
    }
    if (focus == FOCUS_CANCEL) {
        focusFirstEntry();
        return;
    }
    if (focus == FOCUS_LIST) {
        if (listIndex + 1 < static_cast<int>(fileNames.size()))
            ++listIndex;
        else if (loadMode)
            focus = confirmed ? FOCUS_OK : FOCUS_CANCEL;
        else
            focus = FOCUS_NAME;
        return;
    }
    if (focus == FOCUS_NAME && !loadMode) focus = confirmed ? FOCUS_OK : FOCUS_CANCEL;
}

int CLoadSaveScreen::handleKey(unsigned char key, bool textEntry) {
    int result = LOADSAVE_STAY;
    if (key == 13) {
        result = enterKey();
    } else if (key == 27) {
        result = LOADSAVE_LEAVE;
    } else if (key >= 100 && key <= 103) {
        if (textEntry) {
            // The letters d, e, f and g share their codes with the arrow keys.
            if (!loadMode && focus == FOCUS_NAME) typeCharacter(key);
        } else {
            selectionMoved = true;
            if (key <= 101)
                moveBack();
            else
                moveForward();
        }
    } else if (textEntry && !loadMode) {
        typeCharacter(key);
    }
    if (result == LOADSAVE_LEAVE || result == LOADSAVE_PERFORM) reset();
    return result;
}

void CLoadSaveScreen::draw(CPlayer*, CTextureManager* textures, float*) {
    beginOverlay();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    drawPanel(150, 130, 650, 440);

    bool entryHighlighted = false;
    for (size_t i = 0; i < fileNames.size(); ++i) {
        bool highlighted = focus == FOCUS_LIST && static_cast<int>(i) == listIndex;
        if (highlighted) {
            playClick(selectionMoved);
            entryHighlighted = true;
        }
        setHighlightColour(highlighted);
        drawText(GLUT_BITMAP_8_BY_13, 175, 180 + 10 * static_cast<int>(i), fileNames[i].c_str());
    }

    unsigned char outer, middle;
    frameColours(entryHighlighted, outer, middle);
    drawLoop(170, 170, 630, 350, outer);
    drawLoop(172, 171, 628, 349, middle);
    drawLoop(173, 172, 627, 348, outer);

    if (!failure.empty()) {
        glColor3ub(255, 80, 60);
        // One line inside the panel's frame: 56 characters of the 8-pixel font.
        drawText(GLUT_BITMAP_8_BY_13, 175, 364, failure.substr(0, 56).c_str());
    }

    bool nameActive = !loadMode && focus == FOCUS_NAME;
    if (nameActive) playClick(selectionMoved);
    frameColours(nameActive, outer, middle);
    drawLoop(170, 370, 630, 390, outer);
    drawLoop(172, 371, 628, 389, middle);
    drawLoop(173, 372, 627, 388, outer);

    if (focus == FOCUS_NAME)
        glColor3ub(255, 255, 255);
    else
        glColor3ub(60, 60, 60);
    const char* nameText = "";
    if (!loadMode)
        nameText = typedName.c_str();
    else if (confirmed && chosenIndex >= 0 && chosenIndex < static_cast<int>(fileNames.size()))
        nameText = fileNames[chosenIndex].c_str();
    drawText(GLUT_BITMAP_8_BY_13, 175, 380, nameText);

    glEnable(GL_TEXTURE_2D);
    glColor3ub(60, 60, 60);
    drawPicture(textures, loadMode ? loadTitleTexture : saveTitleTexture, 290, 140, 540, 165);

    drawEntry(textures, okTexture, focus == FOCUS_OK, selectionMoved, 220, 405, 470, 430);
    drawEntry(textures, cancelTexture, focus == FOCUS_CANCEL, selectionMoved, 440, 405, 690, 430);

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    endOverlay();
}
