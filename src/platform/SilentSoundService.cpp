// Silence: every command is accepted and ignored.
#include "SilentSoundService.h"

void CSilentSoundService::command(const char*) {}

void CSilentSoundService::playFile(const char*) {}
