// A light source of a level: position and strength, read from a "light" record.
// The light-map computation keeps its shadow records here as well.
#pragma once

#include <vector>

#include "ShadowRecord.h"
#include "Vector.h"

class CObject;

class CLight {
public:
    CVector* position;  // owned
    float strength;     // brightness used by the light-map computation
    std::vector<ShadowRecord> shadowRecords;  // shadow volumes of the quads this light sees

    // Appends a record for every floor tile and wall that faces this light.
    void addShadowRecords(const std::vector<CObject*>& objects);
    // True when a quad other than ownIndex keeps this light from reaching (x, y, z).
    bool isShadowed(float x, float y, float z, int ownIndex) const;

    CLight(float x, float y, float z, float strength);
    ~CLight();
    CLight(const CLight&) = delete;
    CLight& operator=(const CLight&) = delete;
};
