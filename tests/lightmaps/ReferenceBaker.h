// The light-map computation written out step by step, the slow and obvious way: every
// lumel tests every shadow record of every light. It is the oracle that the game's baker
// must match byte for byte.
#pragma once

#include <vector>

class CObject;
class CLight;

// The 1042 bytes of the light-map file of quad `index`.
std::vector<unsigned char> referenceLightMap(const std::vector<CObject*>& objects,
                                             const std::vector<CLight*>& lights, int index);
