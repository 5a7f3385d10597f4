// A sound service that accepts every command and plays nothing (no audio device).
#pragma once

#include "Sound.h"

class CSilentSoundService : public CSoundService {
public:
    void command(const char* commandString) override;
    void playFile(const char* fileName) override;
};
