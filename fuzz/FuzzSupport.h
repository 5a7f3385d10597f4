// Shared pieces of the fuzz targets: a scratch working folder laid out like the game's
// runtime folder, a hidden GL window for the readers that upload while they read, and
// file writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Creates a fresh folder under the system's temporary folder with the game's sub-folders
// (maps, textures, lightmaps, saves, sounds, replays), makes it the working folder and removes it
// when the process ends normally.
void enterScratchFolder();

// Opens one hidden GLUT window and makes its context current (run under Xvfb).
void openHiddenWindow();

// Replaces a file of the working folder with the bytes given (path uses '/').
void writeScratchFile(const std::string& path, const uint8_t* data, size_t size);
void writeScratchFile(const std::string& path, const std::string& text);

class CLevel;
class CPlayer;

// One frame of play as the game runs it: the world's update, then its drawing (with
// multitexturing and light maps on), followed by a check that the eye is still a place.
void playFrame(CLevel& level, CPlayer& player);

// A player standing at the start the world's level files give.
CPlayer* playerAtStart(const CLevel& level);

// True when the level loader, reading these bytes as a level file, could meet a section
// header whose keyword it does not know. The game ends on such a header (by design), so
// the level targets pass over these inputs instead of exiting with the fuzzer. The test
// errs on the safe side: any piece the loader may read as a line counts, whatever its
// position in the file.
bool mayEndGame(const uint8_t* data, size_t size);
