// The current sound service: the one a test installed, or the SDL_mixer service made on first use.
#include "Sound.h"

#include <memory>

#include "MixerSoundService.h"

namespace {
CSoundService* installedService = nullptr;

CSoundService* defaultService()
{
    static std::unique_ptr<CMixerSoundService> service(new CMixerSoundService());
    return service.get();
}
}

void soundCommand(const char* commandString)
{
    if (commandString)
        currentSoundService()->command(commandString);
}

void playFileSound(const char* fileName)
{
    if (fileName)
        currentSoundService()->playFile(fileName);
}

void setSoundService(CSoundService* service)
{
    installedService = service;
}

CSoundService* currentSoundService()
{
    return installedService ? installedService : defaultService();
}

CSoundService* installedSoundService()
{
    return installedService;
}
