// High-score list.
#include "HighScoreScreen.h"

CHighScoreScreen::CHighScoreScreen(int title, int ok, int notYet)
    : titleTexture(title), okTexture(ok), notYetTexture(notYet), pendingEntry{"", 0, 0, 0},
      insertPosition(-1), focus(0), nameEntry(false), nameConfirmed(false), selectionMoved(false) {}

bool CHighScoreScreen::qualifies(int, int, int) { return false; }
void CHighScoreScreen::draw(CPlayer*, CTextureManager*, float*) {}
int CHighScoreScreen::handleKey(unsigned char, bool) { return HIGHSCORE_LEAVE; }
void CHighScoreScreen::readList() {}
bool CHighScoreScreen::writeList() const { return false; }
std::string CHighScoreScreen::formatTime(int) { return std::string(); }
void CHighScoreScreen::typeCharacter(unsigned char) {}
void CHighScoreScreen::drawList(CTextureManager*) {}
void CHighScoreScreen::drawNamePanel(CTextureManager*) {}
