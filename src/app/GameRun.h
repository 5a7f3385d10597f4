// The flow of a run between the screens: starting, resuming, pausing and finishing play, and
// leaving a run from the in-game menu (its result named first when it ranks).
#pragma once

class CGame;
class CLevel;

// New world from the level files, a player at their start, music on, into play.
void startGame(CGame& game);
// A game from the level list: the levels before the chosen one solved, the player at its start.
void startGameAtLevel(CGame& game, int levelNumber);
void resumePlay(CGame& game);
// Out of play into a screen: the music pauses, lighting and wireframe drawing stop.
void stopPlay(CGame& game);
// Every level solved: name entry if the result ranks, the high scores, then the start menu.
void finishRun(CGame& game);
void openLevelList(CGame& game);
// What the in-game menu chose to end the run with (a LeaveAction), once its result is named.
void carryOutLeave(CGame& game, int action);
// Leaving a run from the in-game menu: a result that ranks is named first.
void leaveRun(CGame& game, int action);
// Back into play after a load or a save from the list: lighting, music, the pointer centred.
void enterPlay(CGame& game);
// A new world can replace the running game only when the level files can be read; if not,
// the player is told why.
bool newWorldPossible(CLevel& level);
// The played seconds of the run so far, by the game's clock.
int playedSeconds(const CGame& game);
