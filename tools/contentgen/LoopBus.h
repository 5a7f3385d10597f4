// A stereo mixing bus whose end joins its beginning: sound added past the end wraps
// round to the start, and the effects run round the loop until they settle, so a track
// built on it repeats without a seam.
#pragma once

#include <functional>
#include <vector>

class CLoopBus {
public:
    explicit CLoopBus(int frames);
    int frames() const { return static_cast<int>(left.size()); }

    // Adds a mono sound from startFrame on (wrapping), pan -1 (left) .. 1 (right).
    void add(const std::vector<float>& mono, int startFrame, float gain, float pan);
    void mixInto(CLoopBus& target, float gain) const;
    // Multiplies every frame by gain(frame), e.g. to duck a pad under the kick drum.
    void shape(const std::function<float(int frame)>& gain);

    std::vector<float> left, right;
};

// A diffuse room on the bus (combs and all-passes), returned as the wet signal only.
CLoopBus loopReverb(const CLoopBus& send, float feedback, float damping);
// Echoes bouncing between left and right every delayFrames, returned wet.
CLoopBus loopPingPong(const CLoopBus& send, int delayFrames, float feedback, float damping);
// Interleaved stereo ready for encoding: gentle saturation, then scaled to the given peak.
std::vector<float> masterLoop(const CLoopBus& bus, float drive, float peak);
