// Sound service: music and effects by command string, short sounds straight from a file.
//   soundCommand("open sounds/door.wav alias mydoor"), soundCommand("play mydoor from 0"),
//   "play NAME repeat", "pause NAME", "close NAME"; aliases compare without regard to case.
//   playFileSound("sounds/button.wav") does nothing while an earlier file sound still plays.
// A missing file, an unknown alias or no audio device is silent and reports nothing.
#pragma once

class CSoundService {
public:
    virtual ~CSoundService() {}
    virtual void command(const char* commandString) = 0;
    virtual void playFile(const char* fileName) = 0;
};

// Sends a command to the current service.
void soundCommand(const char* commandString);
// Plays a file sound on the current service (asynchronous, no default sound, never cuts another off).
void playFileSound(const char* fileName);

// The service in use; tests install a recording one. Passing nullptr restores the default.
void setSoundService(CSoundService* service);
// The service in use, making the default one (SDL_mixer) if none was installed.
CSoundService* currentSoundService();
// The installed service, or null while the default is in use (does not make the default).
CSoundService* installedSoundService();
