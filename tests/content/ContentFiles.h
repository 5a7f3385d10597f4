// The files the game names and the content generator writes, and small readers for
// checking them in tests.
#pragma once

#include <string>
#include <vector>

#include "DecodedImage.h"

// Every picture under "textures" (interface, model and level textures).
const std::vector<std::string>& contentPictureNames();
// Every sound and track under "sounds".
const std::vector<std::string>& contentSoundNames();

std::string gameFile(const std::string& relative);  // inside COLDCRATES_GAME_DIR
std::string readBytes(const std::string& path);    // empty when unreadable

// Decodes textures/<name> with the game's Targa or bitmap reader; false with a message.
bool decodePicture(const std::string& name, DecodedImage& image, std::string& error);

// Alpha (0..255) and channels of a decoded image at a point given in the units of the
// rectangle the picture is drawn on (x right, y down from the top edge), so the test
// also sees whether rows are stored bottom row first.
struct PixelProbe {
    const DecodedImage& image;
    float unitsWide, unitsHigh;
    const unsigned char* at(float ux, float uy) const;
};

unsigned readLittle16(const std::string& bytes, size_t offset);
unsigned readLittle32(const std::string& bytes, size_t offset);
