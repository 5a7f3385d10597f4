// Writing generated pictures into the runtime folder.
#include "PictureSet.h"

#include <cstdio>

#include "ImageWriter.h"

// The name's extension picks the writer; an unknown extension leaves written false. ok can only
// fall, so one failed file marks the whole set. premultiply reaches only the Targa writer.
void PictureSet::save(const CCanvas& canvas, const std::string& name, bool premultiply) {
    std::string path = gameDir + "/textures/" + name;
    bool written = false;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tga") == 0) {
        written = writeTarga(canvas, path, premultiply);
    } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0) {
        written = writeBitmap(canvas, path);
    } else {
        std::fprintf(stderr, "contentgen: no image format for %s\n", name.c_str());
    }
    ok = ok && written;
}
