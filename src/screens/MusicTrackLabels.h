// Performer labels the options screen shows for the four music tracks,
// in the order of the track files: gaga, sofarockers, praiseyou, harvesterofsorrow.
#pragma once

static const char* const MUSIC_TRACK_LABELS[4] = {
    "neon kittens",
    "the brass hinges",
    "velvet keys",
    "iron tundra",
};

