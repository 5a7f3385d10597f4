// Scratch folder, hidden window and the unknown-keyword test of the fuzz targets.
#include "FuzzSupport.h"

#include <GL/freeglut.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "GameState.h"
#include "Level.h"
#include "LevelSections.h"
#include "Player.h"
#include "Window.h"

namespace {

std::string scratchRoot;

void removeScratch()
{
    if (scratchRoot.empty())
        return;
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(scratchRoot, ignored);
}

bool isKnownKeyword(const std::string& word)
{
    return levelSectionOf(word) != SECTION_UNKNOWN;
}

// A piece of at most 98 bytes as the loader reads it: the text up to its first zero byte.
// Lines the loader passes over are never headers. Its keyword is the first run of non-':' characters after any leading ':'; the piece could
// be taken for a header when another ':' follows.
bool pieceMayEndGame(const char* piece, size_t length)
{
    std::string text(piece, strnlen(piece, length));
    if (CLevel::isSkippedLine(text.c_str()))
        return false;  // comments, blank and indented lines are never headers
    size_t start = text.find_first_not_of(':');
    if (start == std::string::npos)
        return false;
    size_t colon = text.find(':', start);
    if (colon == std::string::npos)
        return false;
    return !isKnownKeyword(text.substr(start, colon - start));
}

// Keeps every library loaded so far (the GL driver among them) in memory until the very end,
// so that the leak check at exit can still name the library that kept a block and the
// suppressions for the driver apply.
int keepLoaded(struct dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void enterScratchFolder()
{
    if (!scratchRoot.empty())
        return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/coldcrates-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::perror("fuzz: cannot create a scratch folder");
        std::exit(1);
    }
    scratchRoot = name.data();
    for (const char* sub : {"maps", "textures", "lightmaps", "saves", "sounds", "replays"})
        mkdir((scratchRoot + "/" + sub).c_str(), 0755);
    if (chdir(scratchRoot.c_str()) != 0) {
        std::perror("fuzz: cannot enter the scratch folder");
        std::exit(1);
    }
    std::atexit(removeScratch);
}

void openHiddenWindow()
{
    static bool open = false;
    if (open)
        return;
    int argc = 1;
    char name[] = "coldcrates_fuzz";
    char* argv[] = {name, nullptr};
    initWindowSystem(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("coldcrates fuzz");
    glutDisplayFunc([] {});
    glutHideWindow();
    glutMainLoopEvent();
    dl_iterate_phdr(keepLoaded, nullptr);
    open = true;
}

void writeScratchFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

void writeScratchFile(const std::string& path, const std::string& text)
{
    writeScratchFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool mayEndGame(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    size_t lineStart = 0;
    while (lineStart < size) {
        const void* found = std::memchr(bytes + lineStart, '\n', size - lineStart);
        size_t lineEnd = found ? static_cast<const char*>(found) - bytes + 1 : size;
        // A long line arrives in pieces of 98 bytes.
        for (size_t piece = lineStart; piece < lineEnd; piece += 98) {
            size_t length = lineEnd - piece < 98 ? lineEnd - piece : 98;
            if (pieceMayEndGame(bytes + piece, length))
                return true;
        }
        lineStart = lineEnd;
    }
    return false;
}

void playFrame(CLevel& level, CPlayer& player)
{
    level.update(&player, STATE_PLAYING);
    float light[4] = {0.0f, 3.0f, 0.0f, 1.0f};
    level.render(&player, light, STATE_PLAYING, false, 60.0f, true, true);
    const CVector* points[3] = {player.eye, player.centre, player.up};
    for (const CVector* p : points)
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z)) {
            std::fprintf(stderr, "fuzz: the camera left the world after a frame\n");
            __builtin_trap();
        }
}

CPlayer* playerAtStart(const CLevel& level)
{
    const float* s = level.playerStart;
    return new CPlayer(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
}
