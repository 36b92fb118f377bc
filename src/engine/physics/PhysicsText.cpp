#include "engine/physics/PhysicsText.h"

#include <sstream>

#include "engine/SceneObject.h"

namespace engine::physics_text {

std::string PlaceOf(const Component& component)
{
    std::string path = component.GetSceneObject().Name();
    for (SceneObject* parent = component.GetSceneObject().Parent().Get(); parent; parent = parent->Parent().Get())
        path = parent->Name() + "/" + path;
    return component.GetType().Name() + " on \"" + path + "\"";
}

std::string Text(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Text(Vector2 value) { return "(" + Text(value.x) + ", " + Text(value.y) + ")"; }

std::string Text(Vector3 value) { return "(" + Text(value.x) + ", " + Text(value.y) + ", " + Text(value.z) + ")"; }

} // namespace engine::physics_text
