// The order in which the world's objects go to GL each frame: the opaque objects in view,
// nearest first, then the blended ones in load order. Drawing near surfaces first lets the
// rasteriser reject the hidden parts of farther ones by the depth test before shading them,
// so hidden pixels cost little; the picture is the one the depth buffer gives in any order.
#pragma once

#include <cstddef>
#include <vector>

class CObject;
class CPlayer;
class CTextureManager;

// The sphere an object's draw asks the viewer about (centre and radius); false for objects
// that draw nothing in the world.
bool objectDrawSphere(const CObject& object, float sphere[4]);

class CDrawOrder {
public:
    // The objects to draw this frame, in drawing order. The map (seen from straight above)
    // takes every drawable object but the ceiling lights in load order; so does every frame
    // with nearestFirst off, as a check of what the order changes. The lists keep their
    // storage from frame to frame, so a frame allocates nothing once they have grown.
    const std::vector<CObject*>& arrange(const std::vector<CObject*>& objects, const CPlayer& viewer,
                                         const CTextureManager* textures, bool mapView);
    // Whether arrange sorts (and so hands over only objects found in view) for such a frame.
    bool sorts(bool mapView) const { return nearestFirst && !mapView; }

    bool nearestFirst = true;

private:
    struct SNearby {
        float key;     // distance from the eye to the nearest point of the object's sphere
        size_t index;  // load order, so that equal keys keep one order from frame to frame
        CObject* object;
    };
    std::vector<SNearby> nearby;
    std::vector<CObject*> blended;
    std::vector<CObject*> order;
};
