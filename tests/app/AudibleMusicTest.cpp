// End to end with SDL's disk audio driver: the music is really heard in play, silent while
// the game is left with Escape, and heard again on resume.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "Level.h"
#include "MixerSoundService.h"
#include "SoundFiles.h"
#include "StartMenu.h"

namespace {
void waitSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

long fileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// Largest absolute 16-bit sample in [from, to) of the raw output.
int peak(const std::string& path, long from, long to)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    from &= ~3L;
    std::fseek(file, from, SEEK_SET);
    std::vector<int16_t> samples(static_cast<size_t>((to - from) / 2));
    size_t read = std::fread(samples.data(), 2, samples.size(), file);
    std::fclose(file);
    int largest = 0;
    for (size_t i = 0; i < read; ++i)
        largest = std::max(largest, std::abs(static_cast<int>(samples[i])));
    return largest;
}

// Switches SDL to the disk driver for the test's lifetime.
class DiskAudio {
public:
    explicit DiskAudio(const std::string& output)
    {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        hadDriver = driver != nullptr;
        previousDriver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    ~DiskAudio()
    {
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

private:
    bool hadDriver;
    std::string previousDriver;
};
}

TEST_F(GameTest, MusicIsHeardInPlaySilentAfterEscapeAndHeardAgainOnResume)
{
    // Our own tone under the music's file name (the decoder goes by content, not by name).
    folder.write("sounds/gaga.mp3", makeWave(5.0));
    std::string output = folder.file("output.raw");
    DiskAudio disk(output);
    CMixerSoundService mixer;
    ASSERT_TRUE(mixer.deviceOpen());
    setSoundService(&mixer);
    startGame();  // opens the aliases on the mixer
    ASSERT_TRUE(mixer.isAliasOpen("mynin"));

    game().level->startMenu->menuActive = true;
    waitSeconds(0.3);
    long beforePlay = fileSize(output);
    EXPECT_EQ(peak(output, 0, beforePlay), 0) << "nothing plays in the start menu";

    driver->key(13);  // new game: music on
    ASSERT_EQ(game().state, STATE_PLAYING);
    waitSeconds(0.6);
    long playing = fileSize(output);
    EXPECT_GT(peak(output, beforePlay, playing), 1000) << "the music should be heard in play";

    driver->key(27);  // leave play: music paused
    ASSERT_EQ(game().state, STATE_GAME_MENU);
    waitSeconds(0.3);  // let buffered output drain
    long paused = fileSize(output);
    waitSeconds(0.5);
    long stillPaused = fileSize(output);
    EXPECT_GT(stillPaused, paused) << "the device keeps running";
    EXPECT_EQ(peak(output, paused, stillPaused), 0) << "the music should be silent when paused";

    driver->key(27);  // resume
    ASSERT_EQ(game().state, STATE_PLAYING);
    waitSeconds(0.6);
    EXPECT_GT(peak(output, stillPaused, fileSize(output)), 1000) << "the music should be heard again";

    driver.reset();
    setSoundService(&sound);
}
