// Sound service on SDL2_mixer. Commands:
//   "open FILE alias NAME"   opens a sound under an alias (fails without effect if NAME is open
//                            or FILE cannot be read); ".wav" files are decoded into memory,
//                            anything else (MP3 music) is streamed from the file;
//   "play NAME"              plays, or resumes after a pause;
//   "play NAME repeat"       the same, looping;
//   "play NAME from 0"       restarts from the beginning;
//   "pause NAME", "resume NAME", "stop NAME", "close NAME" (close frees the alias for reuse);
//   "volume music N", "volume effects N" set the loudness of the music or of every effect, N
//                            from 0 (silent) to 100 (full).
// Alias names compare without regard to case. File sounds play on a channel of their own and
// do nothing while the previous file sound still plays. Only one streamed alias sounds at a time.
// When no audio device can be opened every call is silently ignored.
#pragma once

#include <map>
#include <string>

#include "Sound.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class CMixerSoundService : public CSoundService {
public:
    CMixerSoundService();
    ~CMixerSoundService() override;

    void command(const char* commandString) override;
    void playFile(const char* fileName) override;

    // Observation, for tests and diagnostics.
    bool deviceOpen() const { return open; }
    bool isAliasOpen(const char* alias) const;
    bool isAliasPlaying(const char* alias) const;  // sounding or paused mid-way
    bool isAliasPaused(const char* alias) const;
    bool isAliasLooping(const char* alias) const;
    double streamPosition(const char* alias) const;  // seconds into a streamed alias, -1 if none
    bool isFileSoundPlaying() const;
    std::string playingFileSound() const;  // the file sound in progress, "" for none

private:
    struct Alias {
        std::string path;
        Mix_Chunk* chunk = nullptr;   // decoded effect
        Mix_Music* music = nullptr;   // streamed track
        int channel = -1;             // the effect's own mixer channel
        bool looping = false;
        bool paused = false;          // an effect paused mid-way
    };

    CMixerSoundService(const CMixerSoundService&) = delete;
    CMixerSoundService& operator=(const CMixerSoundService&) = delete;

    const Alias* find(const char* alias) const;
    void openAlias(const std::string& path, const std::string& name);
    void playAlias(Alias& alias, bool fromStart, bool repeat, const std::string& key);
    void pauseAlias(Alias& alias, const std::string& key);
    void resumeAlias(Alias& alias, const std::string& key);
    void stopAlias(Alias& alias, const std::string& key);
    void closeAlias(const std::string& key);
    int takeChannel();
    void setVolume(const std::string& group, int percent);

    bool open = false;
    std::map<std::string, Alias> aliases;          // by lower-case name
    std::map<std::string, Mix_Chunk*> fileSounds;  // decoded file sounds, by path
    std::string streamOwner;                       // alias whose track holds the music stream
    std::string lastFileSound;                     // path of the file sound started last
    int channelCount = 0;
};
