// The key and pointer actions of the rows of the screen table (ScreenTable.cpp): keys in
// GameInput.cpp and PlayInput.cpp, pointers in GameMouse.cpp.
#pragma once

#include "GameEvent.h"
#include "ScreenTable.h"

class CGame;

void startMenuKey(CGame& game, GameKey key);
void levelListKey(CGame& game, GameKey key);
void optionsKey(CGame& game, GameKey key);
void highScoresKey(CGame& game, GameKey key);
void loadKey(CGame& game, GameKey key);
void playKey(CGame& game, GameKey key);
void gameMenuKey(CGame& game, GameKey key);
void nameEntryKey(CGame& game, GameKey key);
void saveKey(CGame& game, GameKey key);

PointerMeaning startMenuPoint(CGame& game, int x, int y);
PointerMeaning gameMenuPoint(CGame& game, int x, int y);
PointerMeaning optionsPoint(CGame& game, int x, int y);
PointerMeaning highScoresPoint(CGame& game, int x, int y);
PointerMeaning loadSavePoint(CGame& game, int x, int y);
