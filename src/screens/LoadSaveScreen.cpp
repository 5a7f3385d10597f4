// Load and save screen.
#include "LoadSaveScreen.h"

CLoadSaveScreen::CLoadSaveScreen(int loadTitle, int saveTitle, int ok, int cancel)
    : loadTitleTexture(loadTitle), saveTitleTexture(saveTitle), okTexture(ok),
      cancelTexture(cancel), listIndex(-1), focus(FOCUS_CANCEL), confirmed(false), chosenIndex(-1),
      loadMode(true), selectionMoved(false) {}

void CLoadSaveScreen::refreshList() {}
void CLoadSaveScreen::draw(CPlayer*, CTextureManager*, float*) {}
int CLoadSaveScreen::handleKey(unsigned char, bool) { return LOADSAVE_STAY; }
void CLoadSaveScreen::reset() {}
void CLoadSaveScreen::typeCharacter(unsigned char) {}
int CLoadSaveScreen::enterKey() { return LOADSAVE_STAY; }
void CLoadSaveScreen::moveBack() {}
void CLoadSaveScreen::moveForward() {}
