// File tables and readers shared by the content tests.
#include "ContentFiles.h"

#include <fstream>
#include <sstream>

#include "BitmapReader.h"
#include "TargaReader.h"

// Built on the first call and kept for the program's life, so the returned reference stays valid;
// order follows the comments inside.
const std::vector<std::string>& contentPictureNames() {
    static const std::vector<std::string> names = {
        // Interface pictures, in the order the level object loads them.
        "level_done.tga", "mainLoading.bmp", "mainTitle.tga", "exit.tga", "newgame.tga", "loadgame.tga",
        "savegame.tga", "highscore.tga", "options.tga", "resolution.tga", "color.tga", "refresh.tga",
        "music.tga", "autosave.tga", "tech_info.tga", "ok.tga", "not_yet.tga", "cancel.tga", "info.tga",
        "no0.tga", "no1.tga", "no2.tga", "no3.tga", "no4.tga", "no5.tga", "no6.tga", "no7.tga", "no8.tga",
        "no9.tga", "noColon.tga", "tech_Display.tga", "true.tga", "false.tga", "tacho.tga", "arrow.tga",
        "credits_name.tga", "credits_web.tga", "resume.tga", "levels.tga",
        // Crate, bottle and fridge models.
        "becks.bmp", "stobble.bmp", "label.bmp", "inner_frigo.bmp", "outer_frigo.bmp",
        // Level pack.
        "floor_tiles.bmp", "floor_checker.bmp", "floor_wood.bmp", "floor_stone.bmp", "floor_concrete.bmp",
        "wall_plaster.bmp", "wall_plaster_blue.bmp", "wall_brick.bmp", "wall_brick_white.bmp",
        "wall_tiles.bmp", "wall_wood.bmp", "door_wood.bmp", "door_metal.bmp",
        // The window icon.
        "icon.tga"};
    return names;
}

const std::vector<std::string>& contentSoundNames() {
    static const std::vector<std::string> names = {
        "door.wav", "done.wav", "push.wav", "fridge.wav", "button.wav", "title.wav", "step.wav",
        "gaga.mp3", "sofarockers.mp3", "praiseyou.mp3", "harvesterofsorrow.mp3"};
    return names;
}

// Plain concatenation with a slash; nothing is normalised.
std::string gameFile(const std::string& relative) { return std::string(COLDCRATES_GAME_DIR) + "/" + relative; }

// A file that fails to open inserts no characters, so the result is empty, which callers treat as
// missing.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The suffix test is case sensitive and needs more than the four suffix characters: "icon.tga"
// goes to the Targa reader, and "becks.bmp" or any other name goes to the bitmap reader.
bool decodePicture(const std::string& name, DecodedImage& image, std::string& error) {
    std::string bytes = readBytes(gameFile("textures/" + name));
    if (bytes.empty()) {
        error = "missing or empty";
        return false;
    }
    // Points into bytes, so it is valid only during this call.
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (name.size() > 4 && name.substr(name.size() - 4) == ".tga") return decodeTarga(data, bytes.size(), image, error);
    return decodeBitmap(data, bytes.size(), image, error);
}

const unsigned char* PixelProbe::at(float ux, float uy) const {
    int x = static_cast<int>(ux / unitsWide * image.width);
    int rowFromTop = static_cast<int>(uy / unitsHigh * image.height);
    if (x < 0) x = 0;
    if (x >= image.width) x = image.width - 1;
    if (rowFromTop < 0) rowFromTop = 0;
    if (rowFromTop >= image.height) rowFromTop = image.height - 1;
    int row = image.height - 1 - rowFromTop;  // files keep the bottom row first
    // Each pixel takes bytesPerPixel bytes, rows are width pixels long, and there is no padding
    // between them.
    return &image.pixels[(static_cast<size_t>(row) * image.width + x) * image.bytesPerPixel];
}

// The casts keep a byte of 0x80 or more from sign-extending. The caller must keep o + 1 inside b.
unsigned readLittle16(const std::string& b, size_t o) {
    return static_cast<unsigned char>(b[o]) | (static_cast<unsigned char>(b[o + 1]) << 8);
}

// Bytes 01 02 03 04 at o give 0x04030201.
unsigned readLittle32(const std::string& b, size_t o) { return readLittle16(b, o) | (readLittle16(b, o + 2) << 16); }
