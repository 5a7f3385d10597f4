// Start-up: the command line, the game's folders and settings, the first application object,
// the exit handler, the callbacks, the main loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Callbacks.h"
#include "CommandLine.h"
#include "Game.h"
#include "ReplayStore.h"
#include "Settings.h"
#include "UserPaths.h"
#include "Window.h"

int main(int argc, char** argv)
{
    CommandLine line = parseCommandLine(argc, argv);
    switch (line.action) {
    case CommandAction::Help:
        std::fputs(commandLineUsage().c_str(), stdout);
        return 0;
    case CommandAction::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandAction::Error:
        std::fprintf(stderr, "coldcrates: %s\n%s", line.error.c_str(), commandLineUsage().c_str());
        return 2;
    case CommandAction::Run:
        break;
    }

    // A replay to play is read from where it was named, before the game enters its folders.
    SReplay replay;
    const bool playReplay = !line.replayFile.empty();
    std::string problem;
    if (playReplay && !readReplayFile(line.replayFile, replay, problem)) {
        std::fprintf(stderr, "coldcrates: %s: %s\n", line.replayFile.c_str(), problem.c_str());
        return 2;
    }

    GameFolders folders = chooseGameFolders(folderChoiceFromSystem(line.dataFolder, line.userFolder));
    // Without levels there is nothing to play: say so before any window opens.
    if (!dataFolderHoldsLevels(folders.data) || !enterGameFolders(folders))
        return playReplay ? 2 : 1;
    if (playReplay && !replayFitsLevels(replay, problem)) {
        std::fprintf(stderr, "coldcrates: %s: %s\n", line.replayFile.c_str(), problem.c_str());
        return 2;
    }
    if (playReplay && replay.gameVersion != gameVersionNumber())
        std::fprintf(stderr, "coldcrates: %s was made by version %s of the game, this is %s: it may play differently\n",
                     line.replayFile.c_str(), replay.gameVersion.c_str(), gameVersionNumber().c_str());

    GameSettings& settings = currentSettings();
    const std::string settingsFile = settingsFilePath(folders);
    readSettings(settingsFile.c_str(), settings);
    useSettingsFile(settingsFile.c_str());
    if (line.window != WindowChoice::Unset)
        settings.fullScreen = line.window == WindowChoice::FullScreen;
    if (line.windowWidth > 0) {
        settings.windowWidth = line.windowWidth;
        settings.windowHeight = line.windowHeight;
    }
    chooseWindowMode(!settings.fullScreen, settings.windowWidth, settings.windowHeight);

    // GLUT sees the program name and its own options only.
    std::vector<char*> glutArguments;
    for (std::string& argument : line.glutArguments)
        glutArguments.push_back(&argument[0]);
    glutArguments.push_back(nullptr);
    theGame = new CGame(static_cast<int>(glutArguments.size()) - 1, glutArguments.data());
    std::atexit(deleteGameAtExit);
    // A remembered size held to the screen is remembered as held.
    chosenWindowSize(settings.windowWidth, settings.windowHeight);
    registerGameCallbacks();
    if (playReplay && !theGame->replay.startWatch(*theGame, replay, true, problem)) {
        std::fprintf(stderr, "coldcrates: %s: %s\n", line.replayFile.c_str(), problem.c_str());
        return 2;
    }
    runMainLoop();
    return 0;
}
