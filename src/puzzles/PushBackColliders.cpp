#include "puzzles/PushBackColliders.h"

#include <algorithm>

#include "engine/Compat.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsText.h"
#include "engine/physics/Rigidbody2D.h"

QUOR_REGISTER(PushBackColliders)
{
    type.Field("_tags", &PushBackColliders::_tags).Field("_sound", &PushBackColliders::_sound);
    type.Method("Reset", &PushBackColliders::Reset);
}

void PushBackColliders::Reset() { _colliders.clear(); }

void PushBackColliders::Awake()
{
    if (engine::Collider2D* collider = GetComponent<engine::Collider2D>())
        _collider = collider;
    else
        engine::Log::Error(engine::physics_text::PlaceOf(*this) +
                           ": the pusher has no Collider2D of its own to lift bodies onto; it pushes nothing");
}

bool PushBackColliders::HasTag(const engine::Collider2D& collider) const
{
    return std::ranges::find(_tags, collider.GetSceneObject().Tag()) != _tags.end();
}

bool PushBackColliders::GoesLeft(float pusherX, float deltaX)
{
    return (deltaX < 0.0f && pusherX > -5.0f) || (deltaX >= 0.0f && pusherX > 5.0f);
}

void PushBackColliders::OnTriggerEnter2D(engine::Collider2D& other)
{
    const engine::Collider2D* own = _collider.Get();
    if (!own || !HasTag(other))
        return;
    engine::SceneObject& entering = other.GetSceneObject();
    engine::Rigidbody2D* body = entering.GetComponent<engine::Rigidbody2D>();
    if (!body) {
        engine::Log::Warning(engine::physics_text::PlaceOf(*this) + ": \"" + entering.Name() +
                             "\" has no Rigidbody2D of its own; it is not pushed");
        return;
    }
    // A kinematic body is being moved by something else, the player's drag for one.
    if (body->IsKinematic())
        return;
    const engine::Vector3 pos = GetSceneObject().Position();
    const engine::Vector3 collPos = entering.Position();
    const float deltaX = collPos.x - pos.x;

    // Moving the object teleports its body before the next step. Making the body kinematic around the
    // move would end its contact with this trigger at once, and the pusher would lose it.
    body->SetVelocity({});
    entering.SetPosition({collPos.x, own->GetBounds().Max().y + other.GetBounds().extents.y, collPos.z});

    const int h = engine::Random::Range(3, 5);
    const int v = engine::Random::Range(8, 10);
    body->AddImpulse({static_cast<float>(GoesLeft(pos.x, deltaX) ? -h : h), static_cast<float>(v)});
    engine::World::Current().GetSystem<engine::AudioManager>().PlaySound(_sound);

    const engine::Handle<engine::Collider2D> handle(other);
    if (std::ranges::find(_colliders, handle) == _colliders.end())
        _colliders.push_back(handle);
}

void PushBackColliders::OnTriggerExit2D(engine::Collider2D& other)
{
    // By identity alone: a body whose tag changed while inside must still stop being pushed.
    std::erase(_colliders, engine::Handle<engine::Collider2D>(other));
}

void PushBackColliders::FixedUpdate()
{
    // A collider destroyed while this component was disabled, and so heard no exit, reads as none.
    std::erase_if(_colliders, [](const engine::Handle<engine::Collider2D>& collider) { return !collider; });
    const float pusherX = GetSceneObject().Position().x;
    for (const engine::Handle<engine::Collider2D>& handle : _colliders) {
        const engine::SceneObject& object = handle->GetSceneObject();
        if (engine::Rigidbody2D* body = object.GetComponent<engine::Rigidbody2D>())
            body->AddForce(GoesLeft(pusherX, object.Position().x - pusherX) ? forceLeft : forceRight);
    }
}
