// Bounds of the sound files, checked before the mixer reads them: the mixer decodes a
// sound effect whole at its own rate and sample width, so a long effect (or a sparse file
// of many megabytes) would cost hundreds of megabytes; music is streamed but its file is
// bounded too.
#pragma once

#include <cstdio>
#include <string>

// The length in seconds of a RIFF WAVE file read from its header (its sound data at the
// format's byte rate); false, with the reason, when the file is not one or a chunk (the
// sound data among them) claims more bytes than the file holds: the decoders would
// allocate the claim before finding it cut short.
bool waveLength(FILE* file, double* seconds, std::string* problem);

// True when the sound file may go to the mixer: a regular file within its size bound and,
// for an effect, a RIFF WAVE no longer than the effect bound. Otherwise one line on stderr
// names the file and says why.
bool soundFileUsable(const char* gamePath, bool effect);
