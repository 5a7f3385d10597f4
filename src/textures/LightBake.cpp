// Headless bake of a runtime folder: level files in, missing light maps out.
#include "LightBake.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "BakeLevel.h"
#include "Files.h"
#include "SizeBound.h"
#include "Light.h"
#include "LightMapper.h"
#include "Object.h"
#include "ObjectKind.h"
#include "SafeWrite.h"

// Lives inside "lightmaps" and holds the sixteen hex digits of levelFingerprint followed by a
// newline.
const char* const LIGHTMAP_STAMP_FILE = "levels.stamp";

namespace fs = std::filesystem;

namespace {

// FNV-1a over the names and bytes of the level files that were read.
std::string levelFingerprint(int levelCount)
{
    // 64-bit FNV-1a offset basis; each byte is XORed in and then multiplied by the FNV prime.
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    // Levels are numbered from 1 with two digits, e.g. level 3 is "maps/level03.s3d"; the name is
    // mixed in even when the file is absent, so a level's file appearing or vanishing changes the
    // fingerprint.
    for (int n = 1; n <= levelCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "maps/level%02d.s3d", n);
        for (const char* c = name; *c; ++c)
            mix(static_cast<unsigned char>(*c));
        // Regular files only, as the game reads them: a FIFO would stop the bake.
        FILE* in = openGameFile(name, "rb");
        // A file over the size bound counts as unread: only its name enters the hash.
        if (in && !withinSizeBound(in, LEVEL_FILE_BOUND, name)) {
            std::fclose(in);
            in = nullptr;
        }
        if (!in)
            continue;
        unsigned char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
            for (size_t i = 0; i < got; ++i)
                mix(buffer[i]);
        }
        std::fclose(in);
    }
    char text[32];
    // Sixteen zero-padded lowercase hex digits, well inside the 32-byte buffer.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string readStamp()
{
    FILE* in = openGameFile(("lightmaps/" + std::string(LIGHTMAP_STAMP_FILE)).c_str(), "r");
    if (!in)
        return std::string();
    // Only the first line is read; a stamp longer than 63 characters is cut and can never match,
    // which just makes the bake start afresh.
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, in) != nullptr;
    std::fclose(in);
    std::string stamp = read ? line : "";
    // Strips CR and LF, so a stamp saved with Windows line endings still compares equal.
    while (!stamp.empty() && (stamp.back() == '\n' || stamp.back() == '\r'))
        stamp.pop_back();
    return stamp;
}

bool writeStamp(const std::string& stamp)
{
    return writeFileAtomically("lightmaps/" + std::string(LIGHTMAP_STAMP_FILE), stamp + "\n");
}

// A light-map file: digits followed by ".tga", or one left half-written under a temporary
// name (".tga.part" from earlier versions, ".tga." and six characters now).
bool isLightMapName(const std::string& name)
{
    // Counts leading digits: "12.tga" gives 2 and rest ".tga"; "abc.tga" gives 0 and is kept, so
    // only numbered maps are removed.
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9')
        ++digits;
    if (digits == 0)
        return false;
    const std::string rest = name.substr(digits);
    // ".tga." plus six characters makes the 11 characters tested here.
    return rest == ".tga" || rest == ".tga.part" || (rest.size() == 11 && rest.compare(0, 5, ".tga.") == 0);
}

int removeLightMaps()
{
    int removed = 0;
    std::error_code error;
    // When "lightmaps" cannot be opened, the error_code overload yields an empty range and nothing
    // is removed.
    for (const fs::directory_entry& entry : fs::directory_iterator("lightmaps", error)) {
        if (entry.is_regular_file() && isLightMapName(entry.path().filename().string())) {
            std::error_code ignored;
            // Failed removals are ignored and not counted.
            if (fs::remove(entry.path(), ignored))
                ++removed;
        }
    }
    return removed;
}

}  // namespace

int bakeRuntimeFolder(const char* folder, int threadCount)
{
    std::error_code error;
    // Saved so the caller's working directory is restored at the end; the early returns happen
    // before any change of directory.
    const fs::path previous = fs::current_path(error);
    if (!folder || !fs::is_directory(folder, error)) {
        std::fprintf(stderr, "lightbake: \"%s\" is not a folder\n", folder ? folder : "");
        return 1;
    }
    // From here on, "maps" and "lightmaps" resolve inside the runtime folder.
    fs::current_path(folder, error);
    if (error) {
        std::fprintf(stderr, "lightbake: cannot enter \"%s\": %s\n", folder, error.message().c_str());
        return 1;
    }

    int status = 0;
    CBakeLevel level;
    std::string problem;
    if (!level.read(problem)) {
        std::fprintf(stderr, "lightbake: %s; no light map baked\n", problem.c_str());
        status = 1;
    } else if (level.levelCount == 0) {
        std::fprintf(stderr, "lightbake: no level files in \"%s/maps\", nothing to bake\n", folder);
    } else {
        fs::create_directories("lightmaps", error);
        const std::string stamp = levelFingerprint(level.levelCount);
        // A missing stamp reads as an empty string, which never equals the 16-digit fingerprint,
        // so a first bake also clears any stray numbered maps.
        if (readStamp() != stamp) {
            int removed = removeLightMaps();
            if (removed > 0)
                std::fprintf(stderr, "lightbake: level files changed, %d old light maps removed\n", removed);
        }
        // Shadow records must exist before generate runs, as CLightMapper::generate requires.
        for (CLight* light : level.lights)
            light->addShadowRecords(level.objects);

        int quads = 0;
        for (const CObject* object : level.objects)
            quads += object->kind == KIND_FLOOR || object->kind == KIND_WALL;
        CLightMapper mapper;
        mapper.setThreadCount(threadCount);
        mapper.setProgressReport(true);
        mapper.generate(level.objects, level.lights);

        int missing = 0;
        for (size_t i = 0; i < level.objects.size(); ++i) {
            const int kind = level.objects[i]->kind;
            // Checked on disk after generate, so maps present before this run count too; the
            // object index is the file number.
            if ((kind == KIND_FLOOR || kind == KIND_WALL) &&
                !fs::exists(fs::path("lightmaps") / (std::to_string(i) + ".tga")))
                ++missing;
        }
        if (missing > 0) {
            std::fprintf(stderr, "lightbake: %d light maps could not be written to \"%s/lightmaps\"\n", missing,
                         folder);
            status = 1;
        } else if (!writeStamp(stamp)) {
            std::fprintf(stderr, "lightbake: cannot write \"%s/lightmaps/%s\"\n", folder, LIGHTMAP_STAMP_FILE);
            status = 1;
        } else if (mapper.writtenCount() > 0) {
            std::fprintf(stderr, "lightbake: %d light maps written for %d floor tiles and walls of %d levels\n",
                         mapper.writtenCount(), quads, level.levelCount);
        }
    }
    // Restored on every path that entered the folder, whatever the status.
    fs::current_path(previous, error);
    return status;
}
