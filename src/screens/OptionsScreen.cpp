// Options screen.
#include "OptionsScreen.h"

COptionsScreen::COptionsScreen(int title, int resolution, int depth, int refresh, int music,
                               int autosavePicture, int techInfo, int ok)
    : titleTexture(title), resolutionTexture(resolution), depthTexture(depth),
      refreshTexture(refresh), musicTexture(music), autosaveTexture(autosavePicture),
      techInfoTexture(techInfo), okTexture(ok), optionRow(0), resolutionChoice(3), depthChoice(1),
      refreshChoice(60), musicChoice(1), autosaveChoice(1), techInfoChoice(1), committed{3, 1, 60, 1, 1, 1},
      autosave(true), showTechInfo(true), selectionMoved(false) {}

void COptionsScreen::draw(CPlayer*, CTextureManager*, float*) {}
int COptionsScreen::handleKey(unsigned char) { return 1; }
std::string COptionsScreen::gameModeString() const { return std::string(); }
std::string COptionsScreen::rowText(int) const { return std::string(); }
