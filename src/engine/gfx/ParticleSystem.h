#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Drawable.h"

namespace engine {

class Texture2D;

// A burst of sparkles: Play() throws `burstCount` particles out of the object's origin
// with random speed, direction, size, spin and lifetime; gravity pulls them down and
// they fade from startColor to endColor. Particles live in the object's local space
// (units of its parent: world units, or canvas units under a canvas) and move on scaled
// time. The particle store is sized once, when the system wakes or burstCount changes.
class ParticleSystem : public Behaviour, public IDrawable {
public:
    struct Range {
        float min = 0, max = 0;
    };

    int burstCount = 30;
    Range lifetime{0.6f, 1.2f};   // seconds
    Range speed{1.5f, 4.f};       // local units per second
    Range size{0.12f, 0.35f};     // local units, edge of a particle's square
    Range spin{-360.f, 360.f};    // degrees per second
    float gravity = 6.f;          // local units per second², pulling towards -y
    Color startColor{1.f, 0.95f, 0.6f, 1.f};
    Color endColor{1.f, 0.5f, 0.9f, 0.f};
    // Looping systems burst again every `duration` seconds until stopped.
    bool bLoop = false;
    float duration = 1.f;
    bool bPlayOnAwake = true;  // plays whenever the object becomes active
    // Null: the engine's soft star.
    std::shared_ptr<Texture2D> texture;
    uint32_t randomSeed = 0;  // 0: a seed of its own, different per system

    void Play();
    // Stops emitting; live particles run out their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    bool isPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || aliveCount_ > 0; }
    int particleCount() const { return aliveCount_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;

    // The soft four-pointed star every system draws unless given a texture.
    static const std::shared_ptr<Texture2D>& SparkleTexture();

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 0.2f, angle = 0, spin = 0;
    };

    void Burst();
    float Next(Range r);

    std::vector<Particle> particles_;  // alive ones first, aliveCount_ of them
    int aliveCount_ = 0;
    float sinceBurst_ = 0;
    bool playing_ = false;
    uint32_t state_ = 0;
};

}  // namespace engine
