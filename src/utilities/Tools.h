#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {
class PolygonCollider2D;
}

namespace Quor::Framework {

// Stateless helpers: geometry, the screen, routines, ranges and chance.
class Tools {
public:
    Tools() = delete;

    // Every T in the active scene, active or not: roots in order, each object before its descendants.
    template <class T>
    static std::vector<T*> FindObjectOfTypeIncludeInactivated()
    {
        std::vector<T*> found;
        engine::Scene* scene = engine::World::Current().ActiveScene();
        if (!scene)
            return found;
        for (engine::SceneObject* root : scene->RootObjects()) {
            auto part = root->GetComponentsInChildren<T>(true);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

    // The centroid of the simple polygon with these vertices in order (closed from the last to the
    // first), either winding. No vertices, or no area, give infinities or not-a-number.
    static engine::Vector2 GetCentroid(std::span<const engine::Vector2> points);
    // Scales each outline of the collider about its own centroid: 1 keeps it, 0 collapses it, a
    // negative ratio mirrors it.
    static void Scale(engine::PolygonCollider2D& collider, float scaleRatio);
    // The screen's diagonal in inches from its pixels and dots per inch; logged. 0 dots per inch
    // gives an infinite diagonal.
    static float DeviceDiagonalSizeInInches();
    // Ends in the first step in which the condition holds (at once without a condition).
    static engine::Routine PauseWhile(std::function<bool()> condition);
    // Maps value linearly from one range onto another, unclamped.
    static float ConvertRange(float originalStart, float originalEnd, float newStart, float newEnd, float value);
    // +1 or -1, evenly, from the engine's generator.
    static int RandomSign();
};

} // namespace Quor::Framework
