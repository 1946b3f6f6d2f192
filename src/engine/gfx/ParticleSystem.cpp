/*
 * Simulates bursts of particles in the object's local space and draws each as a turned, tinted
 * square. Play starts a burst, Update ages and moves the particles and repeats the burst when
 * looping, and Draw sends the living ones to the draw list. All of them share one array whose
 * first aliveCount_ entries are alive; everything behind is spare.
 */
#include "engine/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture2D.h"

namespace engine {
namespace {
// Particles draw their own random numbers, so a sparkle never shifts the game's sequence.
uint32_t NextSeed() {
    // Shared by all systems, so those without a fixed seed start from different values.
    static uint32_t counter = 0x9E3779B9u;
    counter += 0x6D2B79F5u;
    return counter;
}
}  // namespace

const std::shared_ptr<Texture2D>& ParticleSystem::SparkleTexture() {
    // Built on the first call and kept from then on, so every system without its own texture
    // shares it.
    static const std::shared_ptr<Texture2D> texture = [] {
        constexpr int kSize = 32;
        auto tex = Texture2D::Create(kSize, kSize, "Sparkle");
        // The centre falls between pixels at 15.5, so dx and dy run from -1 at pixel 0 to 1 at
        // pixel 31.
        const float c = (kSize - 1) * 0.5f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x - c) / c, dy = (y - c) / c;
                const float r2 = dx * dx + dy * dy;
                const float core = std::exp(-r2 * 9.f);
                // Two thin rays along the axes make the dot a star.
                const float rays = std::exp(-dx * dx * 160.f) * std::max(0.f, 1.f - std::fabs(dy)) +
                                   std::exp(-dy * dy * 160.f) * std::max(0.f, 1.f - std::fabs(dx));
                // The colour is plain white and the shape lies in alpha alone. Near the centre the
                // core and both rays add up to more than 1, hence the clamp.
                tex->SetPixel(x, y, Color(1, 1, 1, std::min(1.f, core + rays * 0.8f)));
            }
        tex->Apply();
        return tex;
    }();
    return texture;
}

void ParticleSystem::Awake() {
    state_ = randomSeed ? randomSeed : NextSeed();
    particles_.resize(static_cast<size_t>(std::max(0, burstCount)));
}

void ParticleSystem::OnEnable() {
    if (bPlayOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    Burst();
}

// Only ends further bursts; living particles go on moving until they expire. Clear does the
// opposite: it removes them but leaves playing_ as it is.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { aliveCount_ = 0; }

float ParticleSystem::Next(Range r) {
    // xorshift32: cheap and good enough for sparkles.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, and dividing by 2^24 gives t from 0 up to but not
    // including 1.
    const float t = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    return r.min + (r.max - r.min) * t;
}

void ParticleSystem::Burst() {
    if (particles_.size() != static_cast<size_t>(std::max(0, burstCount)))
        particles_.resize(static_cast<size_t>(std::max(0, burstCount)));
    // Covers a Play that comes before Awake. The generator must not start at 0, because shifts and
    // xors would keep it there forever.
    if (state_ == 0) state_ = randomSeed ? randomSeed : NextSeed();
    sinceBurst_ = 0;
    // The whole array is reused, so particles still alive from the previous burst are restarted.
    aliveCount_ = static_cast<int>(particles_.size());
    for (Particle& p : particles_) {
        // The order of the Next calls is part of the result: with a fixed randomSeed, moving or
        // adding one changes every value after it.
        const float direction = Next({0.f, 360.f}) * Deg2Rad;
        const float s = Next(speed);
        p.position = {};
        p.velocity = {std::cos(direction) * s, std::sin(direction) * s};
        p.age = 0;
        // The floor keeps the lifetime above zero, since Draw divides by it.
        p.lifetime = std::max(0.01f, Next(lifetime));
        p.size = Next(size);
        p.angle = Next({0.f, 90.f});
        p.spin = Next(spin);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    for (int i = 0; i < aliveCount_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            std::swap(p, particles_[--aliveCount_]);  // keep the alive ones packed in front
            // i stays put because the particle just swapped in has not been updated yet this
            // frame.
            continue;
        }
        // Velocity changes before position, so this frame's gravity already affects this frame's
        // movement.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        ++i;
    }
    if (!playing_) return;
    sinceBurst_ += dt;
    // The burst timer restarts at 0, so any overshoot is dropped: with duration 1, a burst at 1.02
    // does not shorten the next wait.
    if (bLoop && duration > 0 && sinceBurst_ >= duration) {
        Burst();
    } else if (!bLoop && aliveCount_ == 0) {
        // A single burst counts as playing until its last particle is gone.
        playing_ = false;
    }
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (aliveCount_ == 0) return;
    const Texture2D* tex = texture ? texture.get() : SparkleTexture().get();
    const Affine toWorld = transform().LocalToWorld();
    // Listed in the same corner order as `offsets` below; the two must stay matched or the texture
    // is twisted.
    static constexpr Vector2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < aliveCount_; ++i) {
        const Particle& p = particles_[i];
        const float half = p.size * 0.5f;
        // Cosine and sine are already scaled by half the size. At angle 0, c is half and s is 0,
        // so the corners are (-half, -half), (-half, half), (half, half) and (half, -half).
        const float c = std::cos(p.angle * Deg2Rad) * half, s = std::sin(p.angle * Deg2Rad) * half;
        // Corners bottom-left, top-left, top-right, bottom-right of the turned square.
        const Vector2 offsets[4] = {{-c + s, -s - c}, {-c - s, -s + c}, {c - s, s + c}, {c + s, s - c}};
        Vector2 corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = ctx.camera.WorldToScreenPoint(toWorld.Apply(Vector3(p.position + offsets[k])));
        // Update removes a particle once its age reaches its lifetime, so the ratio here stays
        // below 1.
        Color tint = Color::Lerp(startColor, endColor, p.age / p.lifetime);
        tint.a *= ctx.groupAlpha;
        ctx.list.AddQuad(tex, corners, kUv, tint);
    }
}

}  // namespace engine
