#pragma once

#include <vector>

#include "engine/Bounds.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"
#include "engine/state/actions/EveryFrameAction.h"

namespace engine {
class Collider;
}

namespace Quor::Framework {

// Which trigger contact of the machine's object an action reacts to.
enum class TriggerKind { Enter = 0, Stay = 1, Exit = 2 };

// Watches the 3D trigger contacts of the machine's own object: on a contact of the `trigger` kind with
// an object tagged `collideTag`, sends `sendEvent`, once for each object over the life of the action
// (leaving and entering the state again does not re-arm an object). Every contact of that kind,
// whatever the tag, writes the other object to `objectHit`; one that sends also writes it to
// `storeCollider`. Never finishes by itself.
class TriggerEventOncePerObject final : public engine::StateAction {
    QUOR_OBJECT(TriggerEventOncePerObject, engine::StateAction)

public:
    TriggerKind trigger = TriggerKind::Enter;
    engine::FsmValue<std::string> collideTag{std::string("Untagged")};
    engine::FsmEvent sendEvent;
    engine::FsmValue<engine::Handle<engine::SceneObject>> storeCollider{engine::FsmNone};
    engine::FsmValue<engine::Handle<engine::SceneObject>> objectHit{engine::FsmNone};

    // The objects the event was sent for, in order.
    const std::vector<engine::Handle<engine::SceneObject>>& AlreadyHit() const { return _alreadyHit; }

    std::string ErrorCheck() override;
    void OnTriggerEnter(engine::Collider& other) override { OnContact(TriggerKind::Enter, other); }
    void OnTriggerStay(engine::Collider& other) override { OnContact(TriggerKind::Stay, other); }
    void OnTriggerExit(engine::Collider& other) override { OnContact(TriggerKind::Exit, other); }

private:
    void OnContact(TriggerKind kind, engine::Collider& other);
    void StoreCollisionInfo(engine::Collider& other);

    std::vector<engine::Handle<engine::SceneObject>> _alreadyHit;
};

// Writes the box that holds the 2D colliders of `targetObject` (with `includeChildren`, those of its
// active descendants too) into the vector settings that are not none: `center`, `extents` (half
// sizes), `min`, `max`, `size`. A target without 2D colliders writes the box measured last (zero
// before the first). No target writes nothing. `debug` and `debugColor` are for editor tools; the
// game draws nothing.
class GetColliderBounds2D final : public engine::EveryFrameAction {
    QUOR_OBJECT(GetColliderBounds2D, engine::StateAction)

public:
    engine::FsmTarget targetObject{engine::FsmNone};
    engine::FsmValue<bool> includeChildren{false};
    engine::FsmValue<engine::Vector3> center{engine::FsmNone};
    engine::FsmValue<engine::Vector3> extents{engine::FsmNone};
    engine::FsmValue<engine::Vector3> size{engine::FsmNone};
    engine::FsmValue<engine::Vector3> min{engine::FsmNone};
    engine::FsmValue<engine::Vector3> max{engine::FsmNone};
    engine::FsmValue<bool> debug{false};
    engine::FsmValue<engine::Color> debugColor{engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}};

protected:
    void Step() override;

private:
    engine::Bounds _bounds;
};

} // namespace Quor::Framework
