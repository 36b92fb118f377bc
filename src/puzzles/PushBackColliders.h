#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
} // namespace engine

// A trigger area that throws back the tagged bodies falling into it: each entering body is lifted
// onto the area's top, kicked up and sideways with a sound, then pushed by a steady force every physics
// step while it stays inside. A body goes back the way it came, except that near the playfield's edges
// (a pusher beyond x = -5 or 5) it always goes back towards the middle.
//
// Units: world units; impulses and forces in the physics' units.
class PushBackColliders : public engine::Component {
    QUOR_OBJECT(PushBackColliders, engine::Component)

public:
    // Forgets every tracked body: nothing is pushed until a tagged body enters again.
    void Reset();
    // The colliders being pushed, in order of entry.
    const std::vector<engine::Handle<engine::Collider2D>>& Colliders() const { return _colliders; }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool HasTag(const engine::Collider2D& collider) const;
    // Whether a body `deltaX` from a pusher at world x `pusherX` goes left.
    static bool GoesLeft(float pusherX, float deltaX);

    std::vector<std::string> _tags = std::vector<std::string>(4);
    std::string _sound = "MetalHit";
    std::vector<engine::Handle<engine::Collider2D>> _colliders;
    engine::Handle<engine::Collider2D> _collider;
    engine::Vector2 forceLeft{-40.0f, 20.0f};
    engine::Vector2 forceRight{40.0f, 20.0f};
};
