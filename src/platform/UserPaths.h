// Where the game reads its data and writes the player's files.
// An installed game reads its data from "../share/coldcrates" beside its executable and writes
// saves, "hs.lst", baked light maps and settings into a per-user folder; a build tree keeps
// everything in its one runtime folder, as it always has.
#pragma once

#include <string>

struct GameFolders {
    std::string data;    // read-only data: maps, textures, sounds, light maps
    std::string user;    // saves, "hs.lst", progress, light maps baked in the game
    std::string config;  // "settings.cfg"
};

// The name of the settings file in the config folder.
const char* const SETTINGS_FILE_NAME = "settings.cfg";

// What chooses the folders; empty strings mean "not given".
struct FolderChoice {
    std::string dataOption;       // --data DIR
    std::string userOption;       // --user-dir DIR
    std::string executable;       // absolute path of the running program
    std::string workingDirectory; // absolute
    std::string coldcratesHome;   // $COLDCRATES_HOME
    std::string xdgDataHome;      // $XDG_DATA_HOME
    std::string xdgConfigHome;    // $XDG_CONFIG_HOME
    std::string home;             // $HOME
};

// The choice for this process: the environment, the working directory and /proc/self/exe.
FolderChoice folderChoiceFromSystem(const std::string& dataOption, const std::string& userOption);

// Data: --data, else "<exe dir>/../share/coldcrates", else the executable's folder, else the
// working directory (the first of the last three that holds "maps"). User folder: --user-dir,
// else $COLDCRATES_HOME, else the data folder itself when it is writable, holds "maps" and is
// not an install tree's "share/coldcrates" (a build tree, or --data pointing at one), else "$XDG_DATA_HOME/coldcrates" (an absolute XDG_DATA_HOME only), else
// "$HOME/.local/share/coldcrates". Relative options are taken from the working directory.
// Config folder: the user folder itself when --user-dir or $COLDCRATES_HOME chose it or it is
// the data folder (everything of such a game stays in one place), else
// "$XDG_CONFIG_HOME/coldcrates" (absolute only), else "$HOME/.config/coldcrates".
GameFolders chooseGameFolders(const FolderChoice& choice);

// True when the data folder holds the game's levels ("maps" with at least one file); false,
// with a message naming the folder on stderr, when it does not: nothing could be played.
bool dataFolderHoldsLevels(const std::string& dataFolder);

// Creates the user folder with "saves" and "lightmaps" inside and the config folder, makes the
// user folder the working directory and lets file reads fall back to the data folder. A
// "settings.cfg" left in the user folder by an older game moves once into a config folder of
// its own (when none is there yet). False, with a message on stderr, when a folder cannot be
// made or entered.
bool enterGameFolders(const GameFolders& folders);

// The settings file's path for the game's file functions, once the folders are entered: in the
// config folder.
std::string settingsFilePath(const GameFolders& folders);
