// The SDL_mixer sound service against real files, with SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "MixerSoundService.h"
#include "SoundFiles.h"
#include "TempDir.h"

namespace {
// Blocks the calling thread for a fractional number of seconds, so that sounds started by the
// service can play on or run out in real time before the next check.
void waitSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Each test gets a fresh folder holding three sounds, a 0.15 s wave, a 3 s wave and a 4 s silent
// MP3, and a newly opened service. The commands name files by relative paths such as
// sounds/short.wav, which the tests expect to find in this folder.
class MixerSoundServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver already set in the environment, so the dummy driver
        // is only the default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder.reset(new TempDir(true));
        folder->write("sounds/short.wav", makeWave(0.15));
        folder->write("sounds/long.wav", makeWave(3.0));
        folder->write("sounds/music.mp3", makeSilentMp3(4.0));
        service.reset(new CMixerSoundService());
        // An ASSERT in SetUp ends the test here when no device opened, and SDL_GetError supplies
        // the reason.
        ASSERT_TRUE(service->deviceOpen()) << SDL_GetError();
    }

    void TearDown() override
    {
        // The service goes first, so that it is gone before the folder with the files it opened is
        // removed.
        service.reset();
        folder.reset();
    }

    // Sends one text command to the service, in the form "verb file alias name" or "verb name
    // [from 0|repeat]".
    void send(const char* command) { service->command(command); }

    std::unique_ptr<TempDir> folder;
    std::unique_ptr<CMixerSoundService> service;
};
}

// The alias is written in four different cases across open, play and pause, and each query uses
// yet another case, so every lookup must ignore case.
TEST_F(MixerSoundServiceTest, AliasesCompareWithoutRegardToCase)
{
    send("open sounds/short.wav alias PushBox");
    EXPECT_TRUE(service->isAliasOpen("pushbox"));
    send("play pushBox from 0");
    EXPECT_TRUE(service->isAliasPlaying("PUSHBOX"));
    send("PAUSE PushBOX");
    EXPECT_TRUE(service->isAliasPaused("pushBox"));
}

TEST_F(MixerSoundServiceTest, WaveAndMp3BothDecode)
{
    send("open sounds/short.wav alias effect");
    send("open sounds/music.mp3 alias mynin");
    EXPECT_TRUE(service->isAliasOpen("effect"));
    EXPECT_TRUE(service->isAliasOpen("mynin"));
    // "repeat" starts the MP3 looping, which isAliasLooping reports as well as isAliasPlaying.
    send("play mynin repeat");
    EXPECT_TRUE(service->isAliasPlaying("mynin"));
    EXPECT_TRUE(service->isAliasLooping("mynin"));
}

TEST_F(MixerSoundServiceTest, OpeningAnOpenAliasFailsWithoutEffect)
{
    send("open sounds/long.wav alias mydoor");
    send("open sounds/short.wav alias MyDoor");
    send("play mydoor from 0");
    // The short sound lasts 0.15 s and the long one 3 s, so after 0.6 s only the long one could
    // still be playing.
    waitSeconds(0.6);
    // Still the long sound: the second open did not replace it.
    EXPECT_TRUE(service->isAliasPlaying("mydoor"));
}

TEST_F(MixerSoundServiceTest, CloseFreesTheAliasForAnotherFile)
{
    send("open sounds/music.mp3 alias mynin");
    send("play mynin repeat");
    send("close mynin");
    EXPECT_FALSE(service->isAliasOpen("mynin"));
    EXPECT_FALSE(service->isAliasPlaying("mynin"));
    // After close, play on the same name finds nothing and starts nothing, even with "repeat".
    send("play mynin repeat");  // nothing is open under the name: silent
    EXPECT_FALSE(service->isAliasPlaying("mynin"));

    // The freed name can be opened again, here for a different file.
    send("open sounds/long.wav alias mynin");
    EXPECT_TRUE(service->isAliasOpen("mynin"));
    send("play mynin repeat");
    EXPECT_TRUE(service->isAliasPlaying("mynin"));
}

TEST_F(MixerSoundServiceTest, PlayFromZeroRestartsAnEffectEachTime)
{
    send("open sounds/short.wav alias levelDone");
    for (int i = 0; i < 3; ++i) {
        send("play levelDone from 0");
        EXPECT_TRUE(service->isAliasPlaying("levelDone")) << "cue " << i;
        // The 0.7 s wait is well past the 0.15 s sound, so each pass checks a fresh start and not
        // a sound still running from the previous cue.
        waitSeconds(0.7);
        EXPECT_FALSE(service->isAliasPlaying("levelDone")) << "cue " << i << " should have ended";
    }
}

TEST_F(MixerSoundServiceTest, RepeatLoopsWhilePlayOnceEnds)
{
    send("open sounds/short.wav alias once");
    send("open sounds/short.wav alias loop");
    send("play once");
    send("play loop repeat");
    // After 0.8 s the 0.15 s "once" has ended, while "loop" is still playing because it started
    // over.
    waitSeconds(0.8);
    EXPECT_FALSE(service->isAliasPlaying("once"));
    EXPECT_TRUE(service->isAliasPlaying("loop"));
}

TEST_F(MixerSoundServiceTest, PausedMusicResumesWhereItStopped)
{
    send("open sounds/music.mp3 alias mynin");
    send("play mynin repeat");
    waitSeconds(0.5);
    send("pause mynin");
    // The position is read straight after pausing; after 0.5 s of play it must be past 0.1 s.
    double pausedAt = service->streamPosition("mynin");
    EXPECT_GT(pausedAt, 0.1);
    waitSeconds(0.4);
    // While paused, the position stays within 0.05 s of where it stopped, even though 0.4 s pass.
    EXPECT_NEAR(service->streamPosition("mynin"), pausedAt, 0.05);
    EXPECT_TRUE(service->isAliasPaused("mynin"));

    send("play mynin repeat");
    EXPECT_FALSE(service->isAliasPaused("mynin"));
    waitSeconds(0.3);
    double resumedAt = service->streamPosition("mynin");
    // After resuming and 0.3 s of play, the position must lie beyond the paused one. A restart at
    // zero would read about 0.3 s, which is below the paused reading of at least 0.1 s plus the
    // earlier play.
    EXPECT_GT(resumedAt, pausedAt) << "resumed from the start instead of the paused position";
    EXPECT_TRUE(service->isAliasLooping("mynin"));
}

TEST_F(MixerSoundServiceTest, PausedEffectResumesWithPlay)
{
    send("open sounds/long.wav alias hum");
    send("play hum repeat");
    send("pause hum");
    EXPECT_TRUE(service->isAliasPaused("hum"));
    send("play hum repeat");
    EXPECT_TRUE(service->isAliasPlaying("hum"));
    EXPECT_FALSE(service->isAliasPaused("hum"));
}

TEST_F(MixerSoundServiceTest, FileSoundDoesNotCutOffOneStillPlaying)
{
    service->playFile("sounds/long.wav");
    EXPECT_EQ(service->playingFileSound(), "sounds/long.wav");
    // A second playFile while the 3 s sound still plays is dropped: the name reported stays the
    // first one.
    service->playFile("sounds/short.wav");
    EXPECT_EQ(service->playingFileSound(), "sounds/long.wav");

    service->command("close nothing");  // unrelated commands leave it alone
    waitSeconds(0.2);
    EXPECT_EQ(service->playingFileSound(), "sounds/long.wav");
}

TEST_F(MixerSoundServiceTest, FileSoundPlaysAgainOnceTheLastOneEnded)
{
    service->playFile("sounds/short.wav");
    waitSeconds(0.8);
    // The 0.15 s sound ended within the 0.8 s wait, so no file sound is reported, and the next
    // playFile is accepted.
    EXPECT_EQ(service->playingFileSound(), "");
    service->playFile("sounds\\short.wav");  // game paths may use backslashes
    // The name is reported as it was given, backslashes included.
    EXPECT_EQ(service->playingFileSound(), "sounds\\short.wav");
}

TEST_F(MixerSoundServiceTest, EffectsAndFileSoundsPlayTogether)
{
    send("open sounds/long.wav alias PushBox");
    send("play PushBox from 0");
    service->playFile("sounds/long.wav");
    EXPECT_TRUE(service->isAliasPlaying("PushBox"));
    // An alias effect and a file sound both report playing at the same moment.
    EXPECT_TRUE(service->isFileSoundPlaying());
}

TEST_F(MixerSoundServiceTest, MissingFilesUnknownAliasesAndJunkAreSilent)
{
    // Both streams are captured so that any line the service prints fails the test at the end.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const char* commands[] = {
        "open sounds/missing.mp3 alias mynin",
        "open sounds/missing.wav alias mydoor",
        "play mynin repeat",
        "play mydoor from 0",
        "pause nobody",
        "close nobody",
        "open",
        "open sounds/short.wav",
        "open sounds/short.wav alias",
        "",
        "   ",
        "fly me to the moon",
    };
    for (const char* command : commands)
        send(command);
    service->playFile("sounds/missing.wav");
    service->playFile("");
    // A null command and a null file name are accepted too, and they must produce no output, like
    // the rest.
    service->command(nullptr);
    service->playFile(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(service->isAliasOpen("mynin"));
    EXPECT_FALSE(service->isAliasOpen("mydoor"));
    EXPECT_FALSE(service->isFileSoundPlaying());
}

TEST_F(MixerSoundServiceTest, FileNamesWithSpacesOpen)
{
    folder->write("sounds/my track.wav", makeWave(0.5));
    // The file name holds a space, so the service must take everything between "open" and "alias"
    // as the path.
    send("open sounds/my track.wav alias spaced");
    EXPECT_TRUE(service->isAliasOpen("spaced"));
}

TEST_F(MixerSoundServiceTest, ManyAliasesEachKeepTheirOwnChannel)
{
    const char* names[] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12"};
    for (const char* name : names) {
        std::string command = std::string("open sounds/long.wav alias ") + name;
        send(command.c_str());
    }
    for (const char* name : names) {
        std::string command = std::string("play ") + name + " from 0";
        send(command.c_str());
    }
    for (const char* name : names)
        EXPECT_TRUE(service->isAliasPlaying(name)) << name;
    // Closing a3 and then opening and playing a thirteenth alias must leave the other eleven
    // playing: the new one does not take over a channel that is still in use.
    send("close a3");
    send("open sounds/long.wav alias late");
    send("play late");
    for (const char* name : names)
        EXPECT_EQ(service->isAliasPlaying(name), std::string(name) != "a3") << name;
    EXPECT_TRUE(service->isAliasPlaying("late"));
}

TEST(MixerSoundServiceWithoutDevice, EveryCallIsSilentAndNothingIsReported)
{
    TempDir folder(true);
    folder.write("sounds/short.wav", makeWave(0.2));
    // The value is copied into previous because a later setenv may replace the string that getenv
    // pointed to.
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string previous = saved ? saved : "";
    // A driver that does not exist, and ALSA, which on a machine without a sound card fails
    // after printing lines of its own unless the service has silenced it.
    for (const char* driver : {"no-such-driver", "alsa"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        testing::internal::CaptureStderr();
        {
            CMixerSoundService service;
            service.command("open sounds/short.wav alias mydoor");
            service.command("play mydoor from 0");
            service.playFile("sounds/short.wav");
            // ALSA may open a real device on a machine with a sound card, so these checks apply
            // only when no device opened.
            if (!service.deviceOpen()) {
                EXPECT_FALSE(service.isAliasOpen("mydoor")) << driver;
                EXPECT_FALSE(service.isFileSoundPlaying()) << driver;
            }
            // The unknown driver must always fail to open.
            if (std::string(driver) == "no-such-driver") {
                EXPECT_FALSE(service.deviceOpen());
            }
        }
        // The capture ends after the service is destroyed, so shutdown must print nothing either.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << driver;
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

namespace {
// A wave of `seconds` at 1000 bytes a second (8-bit mono at 1 kHz): the mixer would make of
// it 176 times as much, at its own rate and width.
std::string slowWave(int seconds)
{
    // A tiny wave from makeWave supplies the RIFF header. Its fields are then patched to describe
    // an 8-bit mono sound at 1000 bytes a second.
    std::string wave = makeWave(0.01);
    const uint32_t bytes = static_cast<uint32_t>(seconds) * 1000;
    auto put32At = [&wave](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) wave[at + i] = static_cast<char>((v >> (8 * i)) & 255);
    };
    // Keeps only the 44-byte header of the standard RIFF WAVE layout.
    wave.resize(44);
    // The RIFF size counts everything after its own field. For slowWave(59) that is 36 + 59000 =
    // 59036.
    put32At(4, 36 + bytes);
    put32At(24, 1000);  // sample rate
    put32At(28, 1000);  // bytes a second
    wave[32] = 1;       // block
    wave[34] = 8;       // bits
    // The data chunk's size, followed by that many bytes of 128, the unsigned 8-bit midpoint, so
    // the sound is silent.
    put32At(40, bytes);
    wave.append(bytes, static_cast<char>(128));
    return wave;
}
}

// Effects are decoded whole: one longer than a minute is refused before the mixer reads it,
// and one the mixer cannot read (cut short, or not a wave) says so, naming the file.
TEST_F(MixerSoundServiceTest, LongAndBrokenEffectsAreRefusedWithAMessage)
{
    // 2000 s at 1000 bytes a second is 2,000,000 bytes on disk, small enough to write, but over
    // the 60 s limit.
    folder->write("sounds/endless.wav", slowWave(2000));
    // 59 s falls just under the one-minute limit, so this file must load with no message.
    folder->write("sounds/minute.wav", slowWave(59));
    // 30 bytes stop partway through the header, which gives the "chunk claims more bytes" message.
    folder->write("sounds/cut.wav", makeWave(0.15).substr(0, 30));
    // 244 bytes leave 200 bytes of data after the 44-byte header, the 200 named in the expected
    // message.
    folder->write("sounds/short-data.wav", makeWave(0.15).substr(0, 244));
    folder->write("sounds/noise.wav", std::string(4000, 'x'));
    struct Case {
        const char* file;
        bool loads;
        const char* message;
    } cases[] = {
        {"sounds/endless.wav", false, "sound: not loading \"sounds/endless.wav\": 2000 seconds, longer than the 60"},
        {"sounds/minute.wav", true, ""},
        {"sounds/cut.wav", false, "\"sounds/cut.wav\": a chunk claims more bytes than the file holds"},
        {"sounds/short-data.wav", false,
         "\"sounds/short-data.wav\": the sound data is cut short: the file holds 200 of the 6614 bytes"},
        {"sounds/noise.wav", false, "\"sounds/noise.wav\": it is not a RIFF WAVE file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        send((std::string("open ") + c.file + " alias effect").c_str());
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(service->isAliasOpen("effect"), c.loads);
        // The message string of each case only has to appear somewhere in the captured text, and
        // the empty one for minute.wav always matches.
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
        // Closing frees the "effect" alias, so the next case can open it again.
        send("close effect");
    }
    // The file sound of a step or a push is checked once, not at every step.
    testing::internal::CaptureStderr();
    service->playFile("sounds/endless.wav");
    service->playFile("sounds/endless.wav");
    const std::string messages = testing::internal::GetCapturedStderr();
    // The first and the last position are equal only when "endless" appears at most once; both are
    // npos if it does not appear at all.
    EXPECT_EQ(messages.find("endless"), messages.rfind("endless")) << messages;
    EXPECT_FALSE(service->isFileSoundPlaying());
}
