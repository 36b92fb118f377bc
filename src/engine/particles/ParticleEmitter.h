#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Sends out small sprites that fly, fall and fade: sparks, dust, bursts of squares. Particles are
// simulated in the frame's update on game time (they stop while the time scale is 0) and live in
// world space: moving the emitter does not drag the ones already out. Random draws come from the
// engine's Random, so a seeded run repeats exactly.
//
// While playing it emits `rate` particles per second and each burst's count at its time; a looping
// emitter starts over every `duration` seconds, another stops emitting after one `duration`.
// Stopping keeps the live particles until their lifetime ends; Clear removes them.
class ParticleEmitter final : public Renderable {
    QUOR_OBJECT(ParticleEmitter, Renderable)

public:
    struct Particle {
        Vector3 position; // world units
        Vector2 velocity; // world units per second
        float age = 0.0f; // seconds
    };

    void Play();
    void Stop() { _playing = false; }
    void Clear() { _particles.clear(); }
    // Sends out `count` particles now, playing or not, up to the maximum count.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    float Rate() const { return _rate; }
    void SetRate(float perSecond) { _rate = perSecond; }
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    void SetDirection(float degrees, float spread) { _direction = degrees, _spread = spread; }
    void SetStartSize(float size) { _startSize = size; }
    void SetStartColor(Color color) { _startColor = color; }
    void SetFadeOut(bool fades) { _fadeOut = fades; }
    void SetGravity(Vector2 gravity) { _gravity = gravity; }
    void SetMaxParticles(int count) { _maxParticles = count; }
    void SetLooping(bool looping) { _looping = looping; }
    void SetDuration(float seconds) { _duration = seconds; }
    // Each (time in seconds after the start of a cycle, count).
    void SetBursts(std::vector<Vector2> bursts);

    void Awake() override;
    void Update() override;

    bool HasContent() override { return !_particles.empty(); }
    Bounds GetBounds() override;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    const Sprite& GetSprite();
    void Spawn();

    bool _playOnAwake = true;
    bool _looping = true;
    float _duration = 5.0f;
    float _rate = 10.0f;
    std::vector<Vector2> _bursts;
    float _lifetime = 1.0f;
    float _startSpeed = 1.0f;
    float _direction = 90.0f; // degrees from +x, turned with the object
    float _spread = 0.0f;     // degrees either side of the direction
    float _startSize = 0.1f;  // world units
    Color _startColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _fadeOut = false;
    Vector2 _gravity;
    int _maxParticles = 1000;
    std::string _spriteName;
    SpriteShape _shape = SpriteShape::Circle;

    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0.0f;        // seconds into the current cycle
    float _owed = 0.0f;        // particles of the rate not yet sent out
    std::vector<bool> _fired;  // the bursts of this cycle already sent
    Sprite _sprite;
    bool _resolved = false;
};

} // namespace engine
