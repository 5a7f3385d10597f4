// The views of the shipped pack that the frame benchmark times: the start view of every level,
// the widest views of the largest room (from each corner of its floor across to the opposite
// one) and the map's bird's-eye view over the first start.
#pragma once

#include <string>
#include <vector>

class CLevel;

struct PackView {
    std::string name;
    int level;          // the level being played in this view (the levels before it solved)
    float eye[3];
    float centre[3];
    bool birdsEye;      // M held: the map's view from above
};

std::vector<PackView> packViews(const CLevel& pack);

// The level whose floor covers the most area (0 when the pack has no floor).
int largestRoom(const CLevel& pack);
