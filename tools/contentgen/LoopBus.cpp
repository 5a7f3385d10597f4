// Circular stereo bus, reverb, echo and mastering for the music loops.
#include "LoopBus.h"

#include <cmath>

// Both channels start silent with one sample per frame. frames() reads the length of left, so left
// and right must stay the same length: mixInto and the effects index both channels by the same
// frame.
CLoopBus::CLoopBus(int frames) : left(static_cast<size_t>(frames), 0.0f), right(static_cast<size_t>(frames), 0.0f) {}

void CLoopBus::add(const std::vector<float>& mono, int startFrame, float gain, float pan) {
    int n = frames();
    // Equal-power pan. Pan -1 gives angle 0 (left only), pan 0 gives pi/4, and pan 1 gives pi/2.
    // At centre, cos and sin are both about 0.707, and the sqrt(2) factor lifts each side back to
    // gain. A centred sound therefore lands at full gain in both channels, while hard left puts
    // 1.414 × gain on the left and nothing on the right.
    float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    float gl = gain * std::cos(angle) * 1.41421356f, gr = gain * std::sin(angle) * 1.41421356f;
    // Wraps startFrame into 0..n-1 even when it is negative. With n = 1000, a startFrame of -10
    // becomes 990. The bus must not be empty.
    int pos = ((startFrame % n) + n) % n;
    for (float s : mono) {
        left[pos] += gl * s;
        right[pos] += gr * s;
        // A sound longer than the loop keeps wrapping and overlaps its own start.
        if (++pos == n) pos = 0;
    }
}

// Runs over this bus's frames and indexes target with the same frame numbers, so target must be at
// least as long as this bus.
void CLoopBus::mixInto(CLoopBus& target, float gain) const {
    for (int i = 0; i < frames(); ++i) {
        target.left[i] += gain * left[i];
        target.right[i] += gain * right[i];
    }
}

// gain is called once per frame, in frame order. The same factor is applied to both channels, so
// panning is unchanged.
void CLoopBus::shape(const std::function<float(int)>& gain) {
    for (int i = 0; i < frames(); ++i) {
        float g = gain(i);
        left[i] *= g;
        right[i] *= g;
    }
}

namespace {

// Feedback delay line whose loop passes through a one-pole low-pass. It returns what was written
// length samples earlier. Higher damping darkens the tail, and higher feedback makes it ring
// longer.
class Comb {
public:
    Comb(int length, float fb, float damp) : buf(static_cast<size_t>(length), 0.0f), feedback(fb), damping(damp) {}
    float process(float x) {
        float y = buf[pos];
        // store is the low-passed copy of the delayed output. It, not the raw output, is fed back.
        store = y * (1.0f - damping) + store * damping;
        buf[pos] = x + store * feedback;
        if (++pos == buf.size()) pos = 0;
        return y;
    }

private:
    std::vector<float> buf;
    size_t pos = 0;
    float feedback, damping, store = 0.0f;
};

// Diffuser with a fixed 0.5 feedback. Its output is the delayed sample minus the input, so it
// smears echoes in time rather than adding resonances.
class AllPass {
public:
    explicit AllPass(int length) : buf(static_cast<size_t>(length), 0.0f) {}
    float process(float x) {
        float b = buf[pos];
        float y = b - x;
        buf[pos] = x + b * 0.5f;
        if (++pos == buf.size()) pos = 0;
        return y;
    }

private:
    std::vector<float> buf;
    size_t pos = 0;
};

}  // namespace

// For each channel, six combs run in parallel and their sum passes through three all-passes in
// series. The right channel's lines are each 23 samples longer, so the two channels decorrelate.
CLoopBus loopReverb(const CLoopBus& send, float feedback, float damping) {
    CLoopBus wet(send.frames());
    const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    const int allLengths[] = {556, 441, 341};
    for (int channel = 0; channel < 2; ++channel) {
        int spread = channel ? 23 : 0;
        std::vector<Comb> combs;
        for (int l : combLengths) combs.emplace_back(l + spread, feedback, damping);
        std::vector<AllPass> alls;
        for (int l : allLengths) alls.emplace_back(l + spread);
        const std::vector<float>& in = channel ? send.right : send.left;
        std::vector<float>& out = channel ? wet.right : wet.left;
        // The first lap fills the delay lines with the loop's own tail; the second is kept.
        for (int lap = 0; lap < 2; ++lap)
            for (int i = 0; i < send.frames(); ++i) {
                float s = 0.0f;
                for (Comb& c : combs) s += c.process(in[i] * 0.015f);
                for (AllPass& a : alls) s = a.process(s);
                if (lap == 1) out[i] = s;
            }
    }
    return wet;
}

// Four laps let echoes travel across the seam. From a frame near the start, from wraps to the end
// of the buffer, which holds the previous lap's output. Each lap therefore adds one more
// generation of echoes that crossed the loop point.
CLoopBus loopPingPong(const CLoopBus& send, int delayFrames, float feedback, float damping) {
    CLoopBus wet(send.frames());
    int n = send.frames();
    float lowL = 0.0f, lowR = 0.0f;
    for (int lap = 0; lap < 4; ++lap)
        for (int i = 0; i < n; ++i) {
            // With n = 1000 and delayFrames = 100, frame 50 reads frame 950.
            int from = ((i - delayFrames) % n + n) % n;
            // Left hears the right's echo and the dry signal; right hears the left's echo.
            float inL = send.left[from] + send.right[from] + feedback * wet.right[from];
            // The right channel is fed only by the left's echo, so a dry sound echoes first on the
            // left, then on the right one delay later, and so on.
            float inR = feedback * wet.left[from];
            // One-pole low-pass on each echo. Damping 0 passes it unchanged. lowL and lowR carry
            // over across frames and laps.
            lowL = inL * (1.0f - damping) + lowL * damping;
            lowR = inR * (1.0f - damping) + lowR * damping;
            wet.left[i] = lowL;
            wet.right[i] = lowR;
        }
    return wet;
}

// Removes any DC offset with a gentle high-pass, run round the loop until it settles.
static std::vector<float> withoutDc(const std::vector<float>& in) {
    std::vector<float> out(in.size());
    const float r = 0.9993f;  // corner near 5 Hz
    // Starting from the last sample makes the first difference at the seam the loop's own step
    // rather than a jump from zero.
    float previousIn = in.empty() ? 0.0f : in.back(), previousOut = 0.0f;
    // Each lap overwrites out, so only the third lap's output is kept, once the filter state has
    // settled.
    for (int lap = 0; lap < 3; ++lap)
        for (size_t i = 0; i < in.size(); ++i) {
            // First-order DC blocker: out = in − previous in + r × previous out.
            previousOut = in[i] - previousIn + r * previousOut;
            previousIn = in[i];
            out[i] = previousOut;
        }
    return out;
}

// Removes DC from each channel, then scales the input so its loudest sample reaches drive before
// tanh, and finally rescales so the loudest output equals peak. For example, with maxIn 0.5 and
// drive 1.4, pre is 2.8. The loudest sample becomes tanh(1.4) ≈ 0.885 and is then multiplied by
// 0.6 / 0.885. Silent input stays all zeros.
std::vector<float> masterLoop(const CLoopBus& input, float drive, float peak) {
    CLoopBus bus(input.frames());
    bus.left = withoutDc(input.left);
    bus.right = withoutDc(input.right);
    // Interleaved layout: left at 2i, right at 2i + 1.
    std::vector<float> out(static_cast<size_t>(bus.frames()) * 2);
    float maxIn = 0.0f;
    for (int i = 0; i < bus.frames(); ++i) maxIn = std::fmax(maxIn, std::fmax(std::fabs(bus.left[i]), std::fabs(bus.right[i])));
    float pre = maxIn > 0.0f ? drive / maxIn : 1.0f;
    float m = 0.0f;
    for (int i = 0; i < bus.frames(); ++i) {
        out[2 * i] = std::tanh(bus.left[i] * pre);
        out[2 * i + 1] = std::tanh(bus.right[i] * pre);
        m = std::fmax(m, std::fmax(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1])));
    }
    if (m > 0.0f)
        for (float& s : out) s *= peak / m;
    return out;
}
