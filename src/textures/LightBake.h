// The headless bake of a runtime folder: reads its level files without GL and writes the
// light maps that are missing. Light maps of an older version of the level files are
// removed first, because their numbers follow the object list and would land on the wrong
// quads. Used by the lightbake command and by the build.
#pragma once

// Name of the file in "lightmaps" that records which level files the maps were baked for.
extern const char* const LIGHTMAP_STAMP_FILE;

// Bakes the runtime folder (it holds "maps" and gets "lightmaps"); messages go to stderr.
// Returns 0 on success (also when there is no level file to bake) and 1 on failure.
int bakeRuntimeFolder(const char* folder, int threadCount);
