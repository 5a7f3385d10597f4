// SDL2_mixer behind the command strings and file sounds the game sends.
#include "MixerSoundService.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "Files.h"
#include "SoundFileCheck.h"

namespace {
// Channel 0 belongs to playFile; takeChannel starts its search at 1, so no effect alias ever takes
// it.
const int FILE_SOUND_CHANNEL = 0;

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The ALSA library prints its own lines on stderr when there is no sound card. SDL loads it
// at run time, so its error handler is switched off the same way, before SDL opens a device.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Runs once per process because of the static flag, whether or not the library loads.
void silenceAlsa()
{
    typedef void (*ErrorHandler)(const char*, int, const char*, int, const char*, ...);
    typedef int (*SetErrorHandler)(ErrorHandler);
    static bool done = false;
    if (done)
        return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    // Without the library there is nothing to silence, and audio setup goes on.
    if (!alsa)
        return;
    SetErrorHandler setHandler =
        reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler)
        setHandler(ignoreAlsaError);
    // The library stays loaded: SDL uses the same instance.
}

// Picks the loading route without regard to case: "Shot.WAV" is decoded whole, "theme.mp3" is
// streamed.
bool isWaveFile(const std::string& path)
{
    return path.size() >= 4 && lowerCase(path.substr(path.size() - 4)) == ".wav";
}
}

// If any step of audio setup fails, open stays false, so every public call returns at once and the
// destructor frees nothing.
CMixerSoundService::CMixerSoundService()
{
    // SDL would otherwise turn SIGINT and SIGTERM into quit events that nobody reads, and the
    // game could no longer be stopped with kill or Ctrl-C.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    Mix_Init(MIX_INIT_MP3);
    // 44100 Hz, stereo, 1024-sample buffer; on failure the steps taken so far are undone in
    // reverse order.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Channel 0 is kept for file sounds and the rest go to effect aliases; takeChannel grows the
    // count when all are taken.
    channelCount = Mix_AllocateChannels(8);
    open = true;
}

// Playback is halted before the decoded sounds and tracks are freed, then the mixer and SDL close
// in reverse order of the constructor.
CMixerSoundService::~CMixerSoundService()
{
    if (!open)
        return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : aliases) {
        if (entry.second.chunk)
            Mix_FreeChunk(entry.second.chunk);
        if (entry.second.music)
            Mix_FreeMusic(entry.second.music);
    }
    for (auto& entry : fileSounds)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void CMixerSoundService::command(const char* commandString)
{
    if (!open || !commandString)
        return;
    // Splitting on whitespace collapses runs of spaces, so a file name with several spaces in a
    // row is rejoined with single ones.
    std::vector<std::string> words;
    std::istringstream stream(commandString);
    for (std::string word; stream >> word;)
        words.push_back(word);
    // Every command needs a verb and a name at least.
    if (words.size() < 2)
        return;
    std::string verb = lowerCase(words[0]);

    if (verb == "open") {
        // "open FILE alias NAME"; the file name may itself contain spaces.
        size_t aliasAt = words.size() - 2;
        if (words.size() < 4 || lowerCase(words[aliasAt]) != "alias")
            return;
        std::string path = words[1];
        for (size_t i = 2; i < aliasAt; ++i)
            path += " " + words[i];
        openAlias(path, lowerCase(words[aliasAt + 1]));
        return;
    }

    if (verb == "volume") {
        // "volume music N" / "volume effects N", N from 0 to 100.
        if (words.size() == 3)
            setVolume(lowerCase(words[1]), std::atoi(words[2].c_str()));
        return;
    }

    // Every remaining verb names an alias; a name that is not open is ignored.
    std::string key = lowerCase(words[1]);
    auto found = aliases.find(key);
    if (found == aliases.end())
        return;
    Alias& alias = found->second;

    if (verb == "play") {
        bool fromStart = false;
        bool repeat = false;
        // Options may come in any order and unknown words are skipped; in "play x from 0" the
        // "from" sets the restart and the "0" is ignored.
        for (size_t i = 2; i < words.size(); ++i) {
            std::string option = lowerCase(words[i]);
            if (option == "repeat")
                repeat = true;
            else if (option == "from")
                fromStart = true;
        }
        playAlias(alias, fromStart, repeat, key);
    } else if (verb == "pause") {
        pauseAlias(alias, key);
    } else if (verb == "resume") {
        resumeAlias(alias, key);
    } else if (verb == "stop") {
        stopAlias(alias, key);
    } else if (verb == "close") {
        closeAlias(key);
    }
}

void CMixerSoundService::openAlias(const std::string& path, const std::string& name)
{
    // An open name is never replaced: "close" must come before it is opened again.
    if (name.empty() || aliases.count(name))
        return;
    // The check is given the game path as sent, while loading uses the resolved file.
    std::string file = readableGamePath(path.c_str());
    // The mixer opens files itself and would wait for ever on a FIFO; it decodes an effect
    // whole, so the file's size and length are held to bounds first.
    if (!soundFileUsable(path.c_str(), isWaveFile(file)))
        return;
    Alias alias;
    alias.path = file;
    if (isWaveFile(file)) {
        alias.chunk = Mix_LoadWAV(file.c_str());
        if (!alias.chunk) {
            std::fprintf(stderr, "sound: cannot load \"%s\": %s\n", path.c_str(), Mix_GetError());
            return;
        }
        // Each effect alias keeps its own channel while open, so pausing or stopping one never
        // touches another.
        alias.channel = takeChannel();
    } else {
        // The decoder is chosen by the file's content first, then by its name.
        SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
        if (!stream)
            return;
        // MUS_NONE lets the mixer pick the decoder from the content; SDL_TRUE hands the stream to
        // the mixer.
        alias.music = Mix_LoadMUSType_RW(stream, MUS_NONE, SDL_TRUE);
        if (!alias.music)
            alias.music = Mix_LoadMUS(file.c_str());
        if (!alias.music) {
            std::fprintf(stderr, "sound: cannot load \"%s\": %s\n", path.c_str(), Mix_GetError());
            return;
        }
    }
    // Stored only after loading succeeded, so a failed open leaves the name free to try again.
    aliases[name] = alias;
}

void CMixerSoundService::setVolume(const std::string& group, int percent)
{
    percent = std::max(0, std::min(100, percent));
    // Example: 150 clamps to 100 and gives MIX_MAX_VOLUME (128); 50 gives 50 * 128 / 100 = 64.
    int level = percent * MIX_MAX_VOLUME / 100;
    if (group == "music")
        Mix_VolumeMusic(level);
    else if (group == "effects")
        Mix_MasterVolume(level);  // every channel; the music stream is not a channel
}

// Returns the lowest channel from 1 that no open alias holds, so a closed alias's channel is
// reused. With eight channels and aliases on 1 to 7 it allocates nine and returns 8.
int CMixerSoundService::takeChannel()
{
    for (int channel = FILE_SOUND_CHANNEL + 1; channel < channelCount; ++channel) {
        bool used = std::any_of(aliases.begin(), aliases.end(),
                                [channel](const std::pair<const std::string, Alias>& entry) {
                                    return entry.second.channel == channel;
                                });
        if (!used)
            return channel;
    }
    channelCount = Mix_AllocateChannels(channelCount + 1);
    return channelCount - 1;
}

void CMixerSoundService::playAlias(Alias& alias, bool fromStart, bool repeat, const std::string& key)
{
    // There is one music stream: playing a track takes it from whichever alias owned it, and the
    // old owner's pause, resume and stop then do nothing.
    if (alias.music) {
        bool owner = streamOwner == key;
        // The owner's "play" without "from" resumes rather than restarts; once its track has
        // finished, Mix_PlayingMusic is false and it starts again.
        if (owner && !fromStart && Mix_PlayingMusic()) {
            if (Mix_PausedMusic())
                Mix_ResumeMusic();
            return;
        }
        alias.looping = repeat;
        // For a track the count is plays (-1 for ever, 1 once); for an effect below it is extra
        // plays after the first, hence 0.
        Mix_PlayMusic(alias.music, repeat ? -1 : 1);
        streamOwner = key;
        return;
    }
    int channel = alias.channel;
    // Effects follow the same rule on their own channel: "play" resumes a sound paused or still
    // going, "from" restarts it.
    if (!fromStart && Mix_Playing(channel)) {
        if (alias.paused)
            Mix_Resume(channel);
        alias.paused = false;
        return;
    }
    alias.paused = false;
    alias.looping = repeat;
    Mix_PlayChannel(channel, alias.chunk, repeat ? -1 : 0);
}

void CMixerSoundService::pauseAlias(Alias& alias, const std::string& key)
{
    if (alias.music) {
        if (streamOwner == key)
            Mix_PauseMusic();
    } else if (Mix_Playing(alias.channel)) {
        // SDL_mixer marks a channel paused with the tick count, which is 0 during the first
        // millisecond after start-up, so the service keeps its own flag.
        Mix_Pause(alias.channel);
        alias.paused = true;
    }
}

void CMixerSoundService::resumeAlias(Alias& alias, const std::string& key)
{
    if (alias.music) {
        if (streamOwner == key)
            Mix_ResumeMusic();
    } else {
        Mix_Resume(alias.channel);
        // The flag is cleared whether or not the channel was paused.
        alias.paused = false;
    }
}

void CMixerSoundService::stopAlias(Alias& alias, const std::string& key)
{
    if (alias.music) {
        // Only the owning alias halts the stream and gives it up; another track alias is not
        // sounding, so there is nothing to stop.
        if (streamOwner == key) {
            Mix_HaltMusic();
            streamOwner.clear();
        }
    } else {
        Mix_HaltChannel(alias.channel);
        alias.paused = false;
    }
}

void CMixerSoundService::closeAlias(const std::string& key)
{
    auto found = aliases.find(key);
    if (found == aliases.end())
        return;
    // Stopped first so nothing still plays the sound when it is freed; erasing frees the name for
    // a later "open".
    stopAlias(found->second, key);
    if (found->second.chunk)
        Mix_FreeChunk(found->second.chunk);
    if (found->second.music)
        Mix_FreeMusic(found->second.music);
    aliases.erase(found);
}

void CMixerSoundService::playFile(const char* fileName)
{
    if (!open || !fileName)
        return;
    // While a file sound plays, a new one is dropped rather than queued or cut in.
    if (Mix_Playing(FILE_SOUND_CHANNEL))
        return;
    std::string file = readableGamePath(fileName);
    auto found = fileSounds.find(file);
    Mix_Chunk* chunk = nullptr;
    if (found != fileSounds.end()) {
        chunk = found->second;
    } else {
        // A file refused or failed once is not tried (nor reported) again at every step.
        if (soundFileUsable(fileName, true)) {
            chunk = Mix_LoadWAV(file.c_str());
            if (!chunk)
                std::fprintf(stderr, "sound: cannot load \"%s\": %s\n", fileName, Mix_GetError());
        }
        // A null entry records a refusal or failure under the resolved path.
        fileSounds[file] = chunk;
    }
    if (!chunk)
        return;
    // lastFileSound is set only when the channel really started, and holds the name as passed in,
    // not the resolved path.
    if (Mix_PlayChannel(FILE_SOUND_CHANNEL, chunk, 0) == FILE_SOUND_CHANNEL)
        lastFileSound = fileName;
}

const CMixerSoundService::Alias* CMixerSoundService::find(const char* alias) const
{
    if (!alias)
        return nullptr;
    // Lower-cased like the names command stores, so lookups ignore case.
    auto found = aliases.find(lowerCase(alias));
    return found == aliases.end() ? nullptr : &found->second;
}

bool CMixerSoundService::isAliasOpen(const char* alias) const
{
    return find(alias) != nullptr;
}

bool CMixerSoundService::isAliasPlaying(const char* alias) const
{
    const Alias* entry = find(alias);
    if (!entry || !open)
        return false;
    // A track alias counts as playing only while it owns the stream; an effect's channel counts
    // while sounding or paused.
    if (entry->music)
        return streamOwner == lowerCase(alias) && Mix_PlayingMusic();
    return Mix_Playing(entry->channel) != 0;
}

bool CMixerSoundService::isAliasPaused(const char* alias) const
{
    const Alias* entry = find(alias);
    if (!entry || !isAliasPlaying(alias))
        return false;
    // For a track the mixer's own paused state; for an effect the service's flag, for the reason
    // given in pauseAlias.
    if (entry->music)
        return Mix_PausedMusic() != 0;
    return entry->paused;
}

bool CMixerSoundService::isAliasLooping(const char* alias) const
{
    const Alias* entry = find(alias);
    // looping keeps its value from the last play after the sound ends, so it counts only while the
    // alias plays.
    return entry && isAliasPlaying(alias) && entry->looping;
}

double CMixerSoundService::streamPosition(const char* alias) const
{
    const Alias* entry = find(alias);
    // -1 for an effect, an unknown alias, or a track that does not own the stream.
    if (!entry || !entry->music || streamOwner != lowerCase(alias))
        return -1.0;
    return Mix_GetMusicPosition(entry->music);
}

bool CMixerSoundService::isFileSoundPlaying() const
{
    // With no device open, Mix_Playing is never asked.
    return open && Mix_Playing(FILE_SOUND_CHANNEL) != 0;
}

std::string CMixerSoundService::playingFileSound() const
{
    return isFileSoundPlaying() ? lastFileSound : std::string();
}
