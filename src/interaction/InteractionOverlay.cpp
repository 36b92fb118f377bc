// What the engine's inspector shows of the interaction layer: the controller's state, and the boxes the
// hotspot outlines draw (every enabled hotspot and pickable with a collider, named after its object).

#include "engine/World.h"
#include "engine/overlay/DevOverlayExtensions.h"
#include "interaction/Hotspot.h"
#include "interaction/InteractionController.h"
#include "interaction/Pickable.h"

namespace Quor::Framework {
namespace {

// Turns a null object into "none", so the rows for the drag and the hotspots keep their place when
// there is nothing to name.
std::string ObjectName(const engine::SceneObject* object)
{
    return object ? object->Name() : std::string("none");
}

std::vector<engine::DevOverlayLine> ControllerState(engine::World& world)
{
    // Looked up on each call rather than kept, so the section stays correct when a scene change
    // removes or replaces the controller.
    const auto* controller = world.FindComponent<InteractionController>();
    if (!controller)
        return {{"controller", "none in the loaded scenes"}};
    const auto yesNo = [](bool value) { return std::string(value ? "yes" : "no"); };
    const Hotspot* pressed = controller->PressedHotspot().Get();
    const Hotspot* hovered = controller->HoveredHotspot().Get();
    return {
        {"locked", yesNo(controller->Locked())},
        {"disabled", yesNo(controller->Disabled())},
        {"stopped", yesNo(controller->Stopped())},
        {"dragging", ObjectName(controller->CurrentPickable().Get())},
        {"hovered hotspot", ObjectName(hovered ? &hovered->GetSceneObject() : nullptr)},
        {"pressed hotspot", ObjectName(pressed ? &pressed->GetSceneObject() : nullptr)},
    };
}

// Adds one box per active collider, so an object with two colliders gives two boxes of the same
// name. The component's own flag is tested first; the collider's test then also rules out inactive
// objects.
template <class T>
void AddOutlines(engine::World& world, bool pickable, std::vector<engine::DevOverlayOutline>& outlines)
{
    for (const T* component : world.FindComponents<T>()) {
        if (!component->Enabled())
            continue;
        for (const engine::Collider2D* collider : component->GetSceneObject().template GetComponents<engine::Collider2D>())
            if (collider->IsActiveAndEnabled())
                outlines.push_back({component->GetSceneObject().Name(), collider->GetBounds(), pickable});
    }
}

// An object carrying both an enabled hotspot and an enabled pickable is outlined twice, once with
// each value of the pickable flag.
std::vector<engine::DevOverlayOutline> InteractiveOutlines(engine::World& world)
{
    std::vector<engine::DevOverlayOutline> outlines;
    AddOutlines<Hotspot>(world, false, outlines);
    AddOutlines<Pickable>(world, true, outlines);
    return outlines;
}

// Initialising these two constants is what registers the callbacks, with no call from elsewhere.
// Their values are not read, hence the attribute.
[[maybe_unused]] const bool sectionAdded =
    engine::DevOverlayExtensions::AddSection("Interaction controller", ControllerState);
[[maybe_unused]] const bool outlinesAdded = engine::DevOverlayExtensions::AddOutlines(InteractiveOutlines);

} // namespace
} // namespace Quor::Framework
