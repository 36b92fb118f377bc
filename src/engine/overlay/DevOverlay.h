#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/EngineSystem.h"

struct ImGuiContext;
union SDL_Event;

namespace engine {

class Component;
class ImGuiDrawing;
class Renderer;
class SceneObject;
class StateMachine;
class World;

// The live inspector, `World::GetSystem<DevOverlay>()`: a Dear ImGui window over the game showing the
// scene hierarchy with each component's registered settings (booleans, numbers and texts editable),
// every state machine with its state, recent transitions, variables and a field to send it an event,
// the sections other layers add (DevOverlayExtensions), and the frame time. F1 shows or hides it; F2
// (or its toggle) outlines every hotspot and pickable with its name. It draws as the renderer's last
// overlay, so screenshots show it; while it is under the pointer, clicks go to it and not the game.
class DevOverlay final : public EngineSystem {
public:
    explicit DevOverlay(World& world);
    ~DevOverlay() override;
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    bool ShowsHotspots() const { return _showsHotspots; }
    void SetShowsHotspots(bool shows) { _showsHotspots = shows; }
    // F2 outlines the hotspots with the inspector closed too: a hint for players, when the game allows it.
    bool HotspotHintsAllowed() const { return _hotspotHintsAllowed; }
    void SetHotspotHintsAllowed(bool allowed) { _hotspotHintsAllowed = allowed; }

    // The keys, the frame time, and the overlay put on the renderer once it is open.
    void BeginFrame() override;

private:
    static constexpr const char* OverlayName = "inspector";
    // Above every other overlay.
    static constexpr int OverlayOrder = 1 << 20;
    static constexpr std::size_t FrameTimeCount = 120;

    void Attach(Renderer& renderer);
    bool StartImGui(Renderer& renderer);
    bool TakeEvent(const SDL_Event& event);
    void Draw(Renderer& renderer);

    // [SECTION] Panels
    void DrawWindow();
    void DrawFrameTimes();
    void DrawHierarchy();
    void DrawObject(SceneObject& object);
    void DrawComponent(Component& component);
    void DrawStateMachines();
    void DrawStateMachine(StateMachine& machine);
    void DrawSections();
    void DrawOutlines();

    World& _world;
    bool _visible = false;
    bool _showsHotspots = false;
    bool _hotspotHintsAllowed = false;
    bool _attached = false;
    ImGuiContext* _context = nullptr;
    bool _platformStarted = false;
    std::unique_ptr<ImGuiDrawing> _drawing;
    // Milliseconds of wall time between frames, oldest first once the ring has wrapped.
    std::array<float, FrameTimeCount> _frameTimes{};
    std::size_t _nextFrameTime = 0;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _hasLastFrame = false;
    // The pointer as the events said, screen pixels from the top-left: Debian's Dear ImGui (1.86) reads
    // SDL's own mouse state instead, which neither replayed events nor an unfocused window update. A
    // press is kept until the next frame, so one shorter than a frame still counts.
    float _pointerX = -1.0f;
    float _pointerY = -1.0f;
    std::array<bool, 3> _buttonHeld{};
    std::array<bool, 3> _buttonPressed{};
    // The text typed in each state machine's event field, by its packed id.
    std::map<std::uint64_t, std::string> _eventFields;
};

} // namespace engine
