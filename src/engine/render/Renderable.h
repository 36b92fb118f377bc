#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Bounds.h"

namespace engine {

class Camera;
class Renderer;

// Anything a camera draws in the scene: sprites, text labels, particle emitters. Cameras draw
// renderables by sorting layer (SortingLayers order), then order in layer (higher in front), then
// depth (greater z is farther away and drawn first), then hierarchy order.
class Renderable : public Component {
    QUOR_OBJECT(Renderable, Component)

public:
    // An id that names no layer draws in "Default" and logs an error once.
    int SortingLayerID() const;
    void SetSortingLayerID(int id);
    std::string SortingLayerName() const;
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Whether there is anything to draw now (a sprite, some text, a live particle).
    virtual bool HasContent() = 0;
    // The world-space box around what is drawn; a zero box at the object's position when there is
    // nothing to draw.
    virtual Bounds GetBounds() = 0;
    // Whether an enabled camera whose culling mask holds the object's layer has it in view.
    // Worked out when asked, from the cameras as they are now; it needs no drawn frame.
    bool IsVisible();
    // Draws into the camera's image; the renderer calls it in drawing order, only when HasContent.
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

protected:
    Renderable() = default;
    // Who is speaking in error texts: "SpriteRenderer of 'Door'".
    std::string Describe() const;

private:
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    mutable bool _reportedLayer = false;
};

// A draw list compares equal to a list of one kind of renderable holding the same ones in the same
// order, so callers can write the sprites they expect without casting each.
template <class T>
    requires(std::derived_from<T, Renderable> && !std::same_as<T, Renderable>)
bool operator==(const std::vector<Renderable*>& list, const std::vector<T*>& expected)
{
    if (list.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] != static_cast<Renderable*>(expected[i]))
            return false;
    return true;
}

} // namespace engine
