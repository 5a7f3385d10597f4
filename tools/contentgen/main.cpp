// contentgen: writes every picture, sound and music track of the game into a runtime
// folder. Usage: contentgen <game folder> <sans-serif bold font> <monospaced bold font>
// "contentgen --icons <folder>" writes the desktop icons instead.
// Output is deterministic: the same program writes the same bytes on every run.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "Font.h"
#include "IconPictures.h"
#include "PictureSet.h"
#include "SoundSet.h"

static bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) {
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    }
    std::fprintf(stderr, "contentgen: cannot create folder %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--icons") return makeIcons(argv[2]) ? 0 : 1;
    if (argc != 4) {
        std::fprintf(stderr, "usage: contentgen <game folder> <sans-serif bold font> <monospaced bold font>\n");
        return 2;
    }
    std::string gameDir = argv[1];
    if (gameDir.empty()) {
        std::fprintf(stderr, "contentgen: the game folder must not be empty\n");
        return 2;
    }
    if (!makeFolder(gameDir) || !makeFolder(gameDir + "/textures") || !makeFolder(gameDir + "/sounds")) return 1;

    CFont sans(argv[2]);
    CFont mono(argv[3]);
    if (!sans.ok() || !mono.ok()) return 1;

    PictureSet pictures;
    pictures.gameDir = gameDir;
    pictures.sans = &sans;
    pictures.mono = &mono;
    makeMenuPictures(pictures);
    makeHudPictures(pictures);
    makeSplashPictures(pictures);
    makeLoadingPicture(pictures);
    makeModelTextures(pictures);
    makeLevelTextures(pictures);
    pictures.ok = makeWindowIcon(gameDir + "/textures/icon.tga") && pictures.ok;

    SoundSet sounds;
    sounds.gameDir = gameDir;
    makeEffects(sounds);
    makeMusic(sounds);

    if (!pictures.ok || !sounds.ok) {
        std::fprintf(stderr, "contentgen: some files could not be written\n");
        return 1;
    }
    return 0;
}
