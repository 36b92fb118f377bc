/*
 * Keeps a list of live particles, moves and ages them in Update, and draws each as one sprite
 * scaled to the start size. Update drops expired particles before it emits, which frees room under
 * the maximum count. Bursts and the steady rate both go through Emit, which enforces that maximum,
 * and then Spawn. The cycle's state is its clock, the fraction of a particle still owed and one
 * fired flag per burst; Play resets all three.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

QUOR_REGISTER(ParticleEmitter)
{
    type.Field("playOnAwake", &ParticleEmitter::_playOnAwake)
        .Field("looping", &ParticleEmitter::_looping)
        .Field("duration", &ParticleEmitter::_duration)
        .Field("rate", &ParticleEmitter::_rate)
        .Field("bursts", &ParticleEmitter::_bursts)
        .Field("lifetime", &ParticleEmitter::_lifetime)
        .Field("startSpeed", &ParticleEmitter::_startSpeed)
        .Field("direction", &ParticleEmitter::_direction)
        .Field("spread", &ParticleEmitter::_spread)
        .Field("startSize", &ParticleEmitter::_startSize)
        .Field("startColor", &ParticleEmitter::_startColor)
        .Field("fadeOut", &ParticleEmitter::_fadeOut)
        .Field("gravity", &ParticleEmitter::_gravity)
        .Field("maxParticles", &ParticleEmitter::_maxParticles)
        .Field("sprite", &ParticleEmitter::_spriteName)
        .Field("shape", &ParticleEmitter::_shape);
    type.Method("Play", &ParticleEmitter::Play)
        .Method("Stop", &ParticleEmitter::Stop)
        .Method("Clear", &ParticleEmitter::Clear)
        .Method("Emit", &ParticleEmitter::Emit)
        .Method("IsPlaying", &ParticleEmitter::IsPlaying)
        .Method("IsAlive", &ParticleEmitter::IsAlive)
        .Method("ParticleCount", &ParticleEmitter::ParticleCount)
        .Method("SetRate", &ParticleEmitter::SetRate);
}

void ParticleEmitter::Awake()
{
    // Hands the condition back, so each check below both logs and decides on its fallback.
    const auto refuse = [&](bool bad, const char* setting, const char* why) {
        if (bad)
            Log::Error(Describe() + ": " + setting + " " + why);
        return bad;
    };
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (refuse(!(_lifetime > 0.0f), "lifetime", "must be above 0 seconds; 1 is used"))
        _lifetime = 1.0f;
    // Update takes the cycle time modulo the duration, which needs a value above 0.
    if (refuse(!(_duration > 0.0f), "duration", "must be above 0 seconds; 5 is used"))
        _duration = 5.0f;
    if (refuse(!(_rate >= 0.0f), "rate", "must be 0 or more particles per second; 0 is used"))
        _rate = 0.0f;
    if (refuse(_maxParticles < 0, "maxParticles", "must be 0 or more; 0 is used"))
        _maxParticles = 0;
    // The registered field writes _bursts alone; this call also gives _fired its one flag per
    // burst.
    SetBursts(std::move(_bursts));
    // Made now rather than at the first drawing, which runs among the world's systems.
    World::Current().GetSystem<TextureCache>();
    if (_playOnAwake)
        Play();
}

// Clears the fired flags even in the middle of a cycle: at 2 seconds, a new burst timed at 1 goes
// out on the next update.
void ParticleEmitter::SetBursts(std::vector<Vector2> bursts)
{
    _bursts = std::move(bursts);
    _fired.assign(_bursts.size(), false);
}

// Starts the cycle over even when already playing; particles already out are left alone.
void ParticleEmitter::Play()
{
    _playing = true;
    _time = 0.0f;
    _owed = 0.0f;
    _fired.assign(_bursts.size(), false);
}

void ParticleEmitter::Emit(int count)
{
    // The room is checked for each particle: with 995 alive and a maximum of 1000, Emit(20) adds 5
    // and drops the rest. A count of 0 or less adds none.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _maxParticles; ++i)
        Spawn();
}

void ParticleEmitter::Spawn()
{
    const SceneObject& object = GetSceneObject();
    // With direction 90, the object turned by 30 and a spread of 10, the angle falls between 110
    // and 130 degrees.
    const float angle = (_direction + object.ZAngle() + Random::Range(-_spread, _spread)) * Deg2Rad;
    _particles.push_back({object.Position(), {std::cos(angle) * _startSpeed, std::sin(angle) * _startSpeed}, 0.0f});
}

void ParticleEmitter::Update()
{
    const float dt = World::Current().GetTime().deltaTime;
    if (!(dt > 0.0f))
        return;
    for (Particle& particle : _particles) {
        particle.age += dt;
        // Velocity changes first and the new one moves the particle: from rest, gravity -10 and a
        // step of 0.1 give velocity -1 and a move of -0.1.
        particle.velocity = particle.velocity + _gravity * dt;
        particle.position = particle.position + Vector3(particle.velocity * dt);
    }
    // Compares with the current lifetime, so changing it also affects particles already out.
    std::erase_if(_particles, [this](const Particle& particle) { return particle.age >= _lifetime; });
    if (!_playing)
        return;
    _time += dt;
    for (std::size_t i = 0; i < _bursts.size(); ++i)
        if (!_fired[i] && _time >= _bursts[i].x) {
            _fired[i] = true;
            // The count is stored as a float and rounded to the nearest whole number.
            Emit(static_cast<int>(std::lround(_bursts[i].y)));
        }
    // Carries the fraction between frames: at rate 10 and a step of 0.25, 2.5 are owed, 2 go out
    // and 0.5 stays for the next frame.
    _owed += _rate * dt;
    const int due = static_cast<int>(_owed);
    _owed -= static_cast<float>(due);
    Emit(due);
    if (_time >= _duration) {
        if (_looping) {
            // Keeps the overshoot so cycles do not drift: 5.1 seconds of a 5 second cycle continue
            // at 0.1.
            _time = std::fmod(_time, _duration);
            _fired.assign(_bursts.size(), false);
        } else {
            _playing = false;
        }
    }
}

const Sprite& ParticleEmitter::GetSprite()
{
    if (_resolved)
        return _sprite;
    // Set before the lookup, so a texture that yields no sprite is not asked for again at each
    // draw.
    _resolved = true;
    if (!_spriteName.empty())
        _sprite = Sprite::FromTexture(World::Current().GetSystem<TextureCache>().Get(_spriteName, Describe()));
    else if (_shape == SpriteShape::Rectangle)
        _sprite = Sprite::Rectangle({1.0f, 1.0f});
    else
        _sprite = Sprite::Circle(1.0f);
    return _sprite;
}

Bounds ParticleEmitter::GetBounds()
{
    const Vector3 position = GetSceneObject().Position();
    if (_particles.empty())
        return {position, {}};
    const float half = _startSize * 0.5f;
    // Starting from infinities lets the first particle set both corners; the box stays flat at the
    // emitter's z.
    Vector3 low{INFINITY, INFINITY, position.z};
    Vector3 high{-INFINITY, -INFINITY, position.z};
    for (const Particle& particle : _particles) {
        low = {std::min(low.x, particle.position.x - half), std::min(low.y, particle.position.y - half), position.z};
        high = {std::max(high.x, particle.position.x + half), std::max(high.y, particle.position.y + half), position.z};
    }
    return Bounds::FromMinMax(low, high);
}

void ParticleEmitter::Draw(Renderer& renderer, const Camera& camera)
{
    const Sprite& sprite = GetSprite();
    if (!sprite)
        return;
    const Vector2 size = sprite.Size();
    if (!(size.x > 0.0f) || !(size.y > 0.0f))
        return;
    // Divides by the sprite's own size: a 2 by 1 sprite with start size 0.1 gets scale (0.05, 0.1)
    // and is drawn as a 0.1 square.
    const Vector2 scale{_startSize / size.x, _startSize / size.y};
    for (const Particle& particle : _particles) {
        Color color = _startColor;
        // Multiplies the start colour's alpha: at a quarter of its lifetime, a particle keeps 0.75
        // of it.
        if (_fadeOut)
            color.a *= std::clamp(1.0f - particle.age / _lifetime, 0.0f, 1.0f);
        renderer.DrawSprite(sprite, camera, particle.position, 0.0f, scale, color);
    }
}

} // namespace engine
