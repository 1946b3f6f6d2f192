#pragma once
#include <cstddef>
#include <vector>

namespace soundgen {

// A small room: four damped feedback combs in parallel, then two allpasses (Schroeder).
// Only the music uses it, on a send, to take the dryness off the plucks.
class Reverb {
public:
    // `roomSize` 0..1 sets the comb feedback; `damping` 0..1 darkens the tail.
    Reverb(double roomSize, double damping);
    float Process(float in);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_;
    float damping_;
};

}  // namespace soundgen
