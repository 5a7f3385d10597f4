// The largest file of each kind the game reads. Every reader checks its file's size from
// fstat before it reads a byte, so a huge or sparse file (a gigabyte with no disk blocks)
// costs neither time nor memory: it is refused with one line on stderr naming it.
#pragma once

#include <cstdio>

// Level files: the shipped ones are a few kilobytes; ten thousand quads fit in about one.
const long long LEVEL_FILE_BOUND = 4LL << 20;
// A save holds a line of about forty bytes per crate, door and fridge.
const long long SAVE_FILE_BOUND = 1LL << 20;
// A replay: at most a million events of a line each (ReplayFile.h).
const long long REPLAY_FILE_BOUND = 32LL << 20;
// progress.lst: one short line per level.
const long long PROGRESS_FILE_BOUND = 64LL << 10;
// hs.lst: the list keeps a bounded number of results per level count (HighScoreFile.h).
const long long HIGHSCORE_FILE_BOUND = 512LL << 10;
// settings.cfg: a dozen short lines.
const long long SETTINGS_FILE_BOUND = 64LL << 10;
// Pictures (textures, light maps): the decoded budget below plus headers and palette.
const long long IMAGE_FILE_BOUND = (64LL << 20) + (64LL << 10);
// Decoded pixels of one picture, four bytes each: a 4096 x 4096 picture with alpha.
const long long IMAGE_DECODED_BOUND = 64LL << 20;
// Sound effects are loaded whole; music is streamed, but its file is still bounded.
const long long SOUND_EFFECT_FILE_BOUND = 16LL << 20;
const long long MUSIC_FILE_BOUND = 64LL << 20;
// The longest sound effect: the mixer decodes effects whole, at its own rate and width.
const double SOUND_EFFECT_SECONDS_BOUND = 60.0;

// True when the open file is at most `bound` bytes. Otherwise one line on stderr names the
// file and the bound, errno is EFBIG, and false is returned (the file stays open).
bool withinSizeBound(FILE* file, long long bound, const char* gamePath);
// The same check for a file by its path (for readers that open files themselves); a file
// that cannot be looked at passes, as the reader then fails on its own.
bool pathWithinSizeBound(const char* nativePath, long long bound, const char* gamePath);
