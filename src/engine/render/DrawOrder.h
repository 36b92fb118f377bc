#pragma once

#include <cstdint>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Camera;
class Renderable;
class World;

// What the renderer draws each frame and in which order: the enabled cameras, lowest depth first, and
// for each the renderables it sees by sorting layer, order in layer, farther z first, then hierarchy
// order. The world's renderables and cameras are found again only when the hierarchy changes; each
// camera keeps its order from the frame before, so a frame re-sorts only what moved in it.
class DrawOrder {
public:
    explicit DrawOrder(World& world) : _world(world) {}

    // Valid until the next call; the cameras are those enabled now.
    const std::vector<Camera*>& Cameras();
    // Valid until the next call of either.
    const std::vector<Renderable*>& For(const Camera& camera);

private:
    struct Entry {
        Renderable* renderable = nullptr;
        int layer = 0;
        int order = 0;
        float z = 0.0f;
        // Its place in the hierarchy order of _renderables.
        std::uint32_t rank = 0;
    };
    struct CameraOrder {
        Handle<Camera> camera;
        std::uint64_t hierarchy = 0;
        std::vector<Entry> sorted;
    };

    void Refresh();
    CameraOrder& OrderOf(const Camera& camera);
    static bool Before(const Entry& a, const Entry& b);

    World& _world;
    std::uint64_t _hierarchy = ~std::uint64_t{0};
    std::vector<Handle<Renderable>> _renderables;
    std::vector<Handle<Camera>> _allCameras;
    std::vector<CameraOrder> _orders;
    // By rank: the pass that last kept the renderable, so the new ones of a pass are told apart.
    std::vector<std::uint64_t> _keptInPass;
    std::uint64_t _pass = 0;
    std::vector<Camera*> _cameras;
    std::vector<Renderable*> _list;
};

} // namespace engine
