// Everything the picture generators share: the output folder, the fonts, and the
// file writers that record whether every file was written.
#pragma once

#include <string>

#include "Canvas.h"
#include "Font.h"

struct PictureSet {
    std::string gameDir;  // runtime folder; pictures go into gameDir + "/textures"
    const CFont* sans;    // bold sans-serif for labels and titles
    const CFont* mono;    // bold monospaced for the HUD digits
    bool ok = true;

    // Writes textures/<name> as Targa or bitmap by the name's extension.
    void save(const CCanvas& canvas, const std::string& name, bool premultiply = false);
};

void makeMenuPictures(PictureSet& set);
void makeHudPictures(PictureSet& set);
void makeSplashPictures(PictureSet& set);
void makeLoadingPicture(PictureSet& set);
void makeModelTextures(PictureSet& set);
void makeLevelTextures(PictureSet& set);
