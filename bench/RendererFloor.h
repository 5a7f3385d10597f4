// The floor of this machine's renderer: what a frame costs that does nothing but clear and
// swap, and one that covers the whole window twice with textured quads. The game's frames are
// compared with the second. A third frame covers the window once as a light-mapped wall does
// (wall texture times light map, depth tested): what a view filled by walls and floor costs
// before anything stands in it.
#pragma once

class RendererFloor {
public:
    RendererFloor(int width, int height);
    ~RendererFloor();
    RendererFloor(const RendererFloor&) = delete;
    RendererFloor& operator=(const RendererFloor&) = delete;

    void emptyFrame();
    void twiceFilledFrame();
    void lightMappedLayerFrame();

private:
    void beginWindowSpace();
    void endWindowSpace();

    int width;
    int height;
    unsigned int texture;
    unsigned int wallTexture;
    unsigned int lightMap;
};
