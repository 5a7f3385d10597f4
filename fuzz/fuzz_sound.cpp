// Fuzz target: a sound file as the game's mixer service opens it, as an effect (decoded
// whole) and as music (streamed). The bounds must hold whatever the header claims: an
// effect the service takes is one the length check let through.
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "MixerSoundService.h"
#include "SizeBound.h"
#include "SoundFileCheck.h"

namespace {
CMixerSoundService* service = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    enterScratchFolder();
    service = new CMixerSoundService();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeScratchFile("sounds/fuzz.wav", data, size);
    writeScratchFile("sounds/fuzz.mp3", data, size);
    const bool usable = soundFileUsable("sounds/fuzz.wav", true);
    if (FILE* file = std::fopen("sounds/fuzz.wav", "rb")) {
        double seconds = -1;
        std::string problem;
        const bool wave = waveLength(file, &seconds, &problem);
        std::fclose(file);
        if (wave && (seconds < 0 || (usable && seconds > SOUND_EFFECT_SECONDS_BOUND))) {
            std::fprintf(stderr, "fuzz: a wave of %g seconds passed the length bound\n", seconds);
            __builtin_trap();
        }
        if (usable && !wave)
            __builtin_trap();
    }
    service->command("open sounds/fuzz.wav alias effect");
    if (service->isAliasOpen("effect") && !usable)
        __builtin_trap();
    service->command("play effect from 0");
    service->command("close effect");
    service->command("open sounds/fuzz.mp3 alias music");
    service->command("play music");
    service->command("close music");
    service->playFile("sounds/fuzz.wav");
    return 0;
}
