// Text pictures of the menus and dialogs: light lettering on transparent black, so the
// highlight and dimmed colours tint them, with a dark rim that keeps them readable
// over the darkened scene.
#include <cmath>

#include "PictureSet.h"

namespace {

struct Label {
    const char* file;
    const char* text;
    bool small;  // option-row labels (150 x 15 units) rather than entries (250 x 25)
};

const Label LABELS[] = {
    {"newgame.tga", "New Game", false},     {"loadgame.tga", "Load Game", false},
    {"savegame.tga", "Save Game", false},   {"highscore.tga", "High Scores", false},
    {"options.tga", "Options", false},      {"exit.tga", "Exit", false},
    {"ok.tga", "OK", false},                {"cancel.tga", "Cancel", false},
    {"not_yet.tga", "Not yet", false},      {"resolution.tga", "Resolution", true},
    {"color.tga", "Colour depth", true},    {"refresh.tga", "Refresh rate", true},
    {"music.tga", "Music", true},           {"autosave.tga", "Autosave", true},
    {"tech_info.tga", "Tech info", true},   {"resume.tga", "Resume", false},
    {"levels.tga", "Levels", false},
};

void makeLabel(PictureSet& set, const Label& label) {
    // Entries are drawn 250 x 25 units, option labels 150 x 15: both 10 : 1.
    float uw = label.small ? 150.0f : 250.0f, uh = label.small ? 15.0f : 25.0f;
    CCanvas canvas(label.small ? 256 : 512, label.small ? 32 : 64, uw, uh);
    float em = uh * 0.78f;
    float baseline = uh * 0.76f;
    CMask text = set.sans->render(canvas, label.text, uh * 0.2f, baseline, em, TextAlign::LEFT, uw - uh * 0.4f);
    canvas.paintMask(text.dilated(canvas.width() / 200.0f + 1.0f), rgb(0, 0, 0, 0.85f));
    canvas.paintMask(text, [uh](float, float y) {
        float t = y / uh;
        return mix(rgb(255, 255, 255), rgb(196, 222, 240), std::fmin(1.0f, std::fmax(0.0f, (t - 0.35f) * 2.0f)));
    });
    set.save(canvas, label.file, true);
}

}  // namespace

void makeMenuPictures(PictureSet& set) {
    for (const Label& label : LABELS) makeLabel(set, label);
}
