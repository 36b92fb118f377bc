/*
 * Builds the text that physics log lines use: a component's type with the path of its object, and
 * numbers or vectors in short form.
 */
#include "engine/physics/PhysicsText.h"

#include <sstream>
#include <vector>

#include "engine/SceneObject.h"

namespace engine::physics_text {

std::string PlaceOf(const Component& component)
{
    std::vector<const SceneObject*> chain;
    for (const SceneObject* object = &component.GetSceneObject(); object; object = object->Parent().Get())
        chain.push_back(object);
    std::string text = component.GetType().Name();
    text.append(" on \"");
    // The chain runs from the object up to its root, so it is read backwards: a Crate under Room
    // becomes "Room/Crate".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            text.push_back('/');
        text.append((*it)->Name());
    }
    text.push_back('"');
    return text;
}

std::string Text(float value)
{
    // A stream prints up to six significant digits and drops trailing zeros, so 1.5 stays 1.5
    // where std::to_string gives 1.500000.
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Text(Vector2 value)
{
    std::ostringstream text;
    text << '(' << value.x << ", " << value.y << ')';
    return text.str();
}

std::string Text(Vector3 value)
{
    std::ostringstream text;
    text << '(' << value.x << ", " << value.y << ", " << value.z << ')';
    return text.str();
}

} // namespace engine::physics_text
