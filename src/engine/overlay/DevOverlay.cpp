/*
 * Runs the live inspector as a renderer overlay with its own Dear ImGui context. BeginFrame times
 * the frame, reads the toggle keys and, once the renderer is open, attaches Draw and TakeEvent to
 * it. TakeEvent records the pointer and buttons and decides which events are kept from the game;
 * Draw feeds that record to Dear ImGui, then builds the outlines and the panels. The context is
 * made at the first Draw with something to show, so code that can run earlier checks for it.
 * Panels are rebuilt from the world in each drawn frame, and edits go straight into the objects.
 */
#include "engine/overlay/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/ValueText.h"
#include "engine/World.h"
#include "engine/overlay/ImGuiDrawing.h"
#include "engine/overlay/DevOverlayExtensions.h"
#include "engine/overlay/DevOverlayModel.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/state/StateMachine.h"

namespace engine {
namespace {

// A setting's value as an editor widget of its kind; the edited value when the user changed it.
std::optional<Value> EditValue(const char* label, const Value& value)
{
    // Each widget works on a local copy and reports true only in a frame where the user changed
    // it. Callers therefore write a setting only then, and otherwise leave it to the game.
    switch (value.Type()) {
    case ValueType::Bool: {
        bool edited = value.AsBool();
        if (ImGui::Checkbox(label, &edited))
            return Value(edited);
        return std::nullopt;
    }
    case ValueType::Int: {
        int edited = value.AsInt();
        if (ImGui::InputInt(label, &edited))
            return Value(edited);
        return std::nullopt;
    }
    case ValueType::Float: {
        float edited = value.AsFloat();
        if (ImGui::DragFloat(label, &edited, 0.01f))
            return Value(edited);
        return std::nullopt;
    }
    case ValueType::String: {
        std::string edited = value.AsString();
        if (ImGui::InputText(label, &edited))
            return Value(std::move(edited));
        return std::nullopt;
    }
    // Kinds without a widget are shown as read-only text.
    default: ImGui::LabelText(label, "%s", ValueText(value).c_str()); return std::nullopt;
    }
}

// With a screen 720 high, a point at y 700 lands at 20, near the top. The depth in z is dropped.
ImVec2 ToImGui(const Screen& screen, Vector3 screenPoint)
{
    // Screen points count rows from the bottom, Dear ImGui from the top.
    return {screenPoint.x, static_cast<float>(screen.height) - screenPoint.y};
}

// The camera that draws this box last, so its outline sits where the player sees the object.
const Camera* CameraSeeing(const Bounds& bounds)
{
    // The loop has no early exit: a later camera that sees the box replaces an earlier one, which
    // relies on AllCameras listing them in drawing order.
    const Camera* seeing = nullptr;
    for (const Camera* camera : Camera::AllCameras())
        if (camera->Sees(bounds))
            seeing = camera;
    return seeing;
}

} // namespace

DevOverlay::DevOverlay(World& world) : _world(world) {}

DevOverlay::~DevOverlay()
{
    // The renderer may already be gone (systems end in no fixed order), so only the context's own
    // resources end here; the SDL cursors the platform backend made are freed with SDL's video.
    if (!_context)
        return;
    // The backend's shutdown works on the current context, so this one must be current first, and
    // it must still exist when the backend ends.
    ImGui::SetCurrentContext(_context);
    if (_platformStarted)
        ImGui_ImplSDL2_Shutdown();
    _drawing.reset();
    ImGui::DestroyContext(_context);
}

void DevOverlay::BeginFrame()
{
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier frame to measure from, so it only stores the time. After that
    // the ring is filled slot by slot, and slot 119 is followed by slot 0.
    if (_hasLastFrame) {
        _frameTimes[_nextFrameTime] = std::chrono::duration<float, std::milli>(now - _lastFrame).count();
        _nextFrameTime = (_nextFrameTime + 1) % FrameTimeCount;
    }
    _lastFrame = now;
    _hasLastFrame = true;

    const Input& input = _world.GetInput();
    if (input.GetKeyDown(Key::F1))
        _visible = !_visible;
    // F1 is handled first, so F2 follows the window's new state. Closing the window leaves the
    // outlines as they were; with hints not allowed, F2 then cannot switch them off until the
    // window is open again.
    if (input.GetKeyDown(Key::F2) && (_visible || _hotspotHintsAllowed))
        _showsHotspots = !_showsHotspots;
    // Tried again each frame until a renderer exists and is open.
    if (!_attached)
        if (Renderer* renderer = _world.FindSystem<Renderer>(); renderer && renderer->IsOpen())
            Attach(*renderer);
}

void DevOverlay::Attach(Renderer& renderer)
{
    // Set once and not cleared, so the overlay and the filter are registered a single time.
    _attached = true;
    renderer.SetOverlay(OverlayName, OverlayOrder, [this](Renderer& drawing) { Draw(drawing); });
    renderer.SetEventFilter([this](const SDL_Event& event) { return TakeEvent(event); });
}

// Creates the context, the platform backend and the drawing at the first call; later calls return
// at once. A backend that fails to start is not fatal: the panels are still drawn, but take no
// input.
bool DevOverlay::StartImGui(Renderer& renderer)
{
    if (_context)
        return true;
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    // CreateContext leaves a context that is already current in place, so the new one is selected
    // here before its settings are changed.
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini in the player's working folder, and the engine's cursor stays the engine's.
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.95f;
    // A renderer without a window skips the backend, and _platformStarted then guards each call
    // into it.
    _platformStarted = renderer.Window() && ImGui_ImplSDL2_InitForSDLRenderer(renderer.Window());
    if (!_platformStarted)
        Log::Warning("Inspector: Dear ImGui's SDL backend did not start; the inspector takes no input");
    _drawing = std::make_unique<ImGuiDrawing>();
    // Hands the selection back to whoever had it. Draw selects the inspector's context again after
    // this returns.
    if (previous)
        ImGui::SetCurrentContext(previous);
    return true;
}

// Returns true for an event the inspector keeps to itself. The pointer and buttons are recorded
// before the visibility check, so they are current when the window opens, and the outlines' frames
// get them too.
bool DevOverlay::TakeEvent(const SDL_Event& event)
{
    // SDL's button numbers become Dear ImGui's indices: 0 left, 1 right, 2 middle. Other buttons
    // give -1 and are not recorded.
    const auto button = [&]() -> int {
        switch (event.button.button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
        }
    };
    if (event.type == SDL_MOUSEMOTION) {
        _pointerX = static_cast<float>(event.motion.x);
        _pointerY = static_cast<float>(event.motion.y);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        _pointerX = static_cast<float>(event.button.x);
        _pointerY = static_cast<float>(event.button.y);
        if (const int index = button(); index >= 0) {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            _buttonHeld[index] = down;
            // A release does not clear the press; Draw does. A press and release between two
            // frames leaves held false and pressed true, so the next frame sees the button down
            // and the one after sees it up: a full click.
            _buttonPressed[index] = _buttonPressed[index] || down;
        }
    }
    if (!_context || !_platformStarted || !_visible)
        return false;
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // The capture flags were worked out by the last NewFrame. Clicks and the wheel are kept when
    // the inspector wants the mouse, key presses when it wants the keyboard. Motion, key releases
    // and the rest go on to the game, so a key it saw go down is not left held.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
        // The inspector's own keys work while a field is being typed in.
        return io.WantCaptureKeyboard && event.key.keysym.scancode != SDL_SCANCODE_F1 &&
               event.key.keysym.scancode != SDL_SCANCODE_F2;
    default: return false;
    }
}

void DevOverlay::Draw(Renderer& renderer)
{
    // Runs before StartImGui, so no context is made until the inspector or the outlines are first
    // shown.
    if (!_visible && !_showsHotspots)
        return;
    if (!StartImGui(renderer))
        return;
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    if (_platformStarted)
        ImGui_ImplSDL2_NewFrame();
    // The order matters: the backend's NewFrame writes its own mouse state, so the recorded one
    // must overwrite it afterwards, and ImGui::NewFrame reads the result, so it must come last.
    io.MousePos = ImVec2(_pointerX, _pointerY);
    for (std::size_t i = 0; i < _buttonHeld.size(); ++i) {
        io.MouseDown[i] = _buttonHeld[i] || _buttonPressed[i];
        _buttonPressed[i] = false;
    }
    // The frame is the Screen's size whatever the window reports (an offscreen one has no drawable).
    const Screen& screen = _world.GetScreen();
    io.DisplaySize = ImVec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    const float delta = _world.GetTime().unscaledDeltaTime;
    // Dear ImGui requires a time step above zero, but a frame's delta can be zero. Such a frame
    // counts as a sixtieth of a second.
    io.DeltaTime = delta > 0.0f ? delta : 1.0f / 60.0f;
    ImGui::NewFrame();
    if (_showsHotspots)
        DrawOutlines();
    if (_visible)
        DrawWindow();
    // Render closes the frame and produces the draw data, which stays valid until the next
    // NewFrame.
    ImGui::Render();
    _drawing->Draw(*ImGui::GetDrawData(), renderer.Device());
}

// [SECTION] Panels

void DevOverlay::DrawWindow()
{
    const Screen& screen = _world.GetScreen();
    // At most 440 pixels, and less on a narrow screen: 1280 wide gives 440, 800 wide gives 360.
    // The size and position apply only when the window first appears; after that the user's own
    // changes hold.
    const float width = std::min(440.0f, static_cast<float>(screen.width) * 0.45f);
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, static_cast<float>(screen.height) - 16.0f), ImGuiCond_FirstUseEver);
    // Begin returns false while the window is collapsed, yet End must still be called to match it.
    // The window's close button clears _visible, just as F1 does.
    if (!ImGui::Begin("Inspector (F1)", &_visible)) {
        ImGui::End();
        return;
    }
    ImGui::Checkbox("Show all hotspots (F2)", &_showsHotspots);
    DrawFrameTimes();
    DrawSections();
    DrawStateMachines();
    DrawHierarchy();
    ImGui::End();
}

void DevOverlay::DrawFrameTimes()
{
    // _nextFrameTime is the slot written next, so the latest time sits one before it. Adding the
    // count first keeps the unsigned subtraction from wrapping: slot 0 gives 119.
    const std::size_t latest = (_nextFrameTime + FrameTimeCount - 1) % FrameTimeCount;
    char overlay[48];
    std::snprintf(overlay, sizeof overlay, "frame %.1f ms", static_cast<double>(_frameTimes[latest]));
    const float highest = *std::max_element(_frameTimes.begin(), _frameTimes.end());
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Starting at _nextFrameTime puts the oldest time on the left and the newest on the right. The
    // scale reaches at least 33.3 ms, so steady 16 ms frames stay near half height, while a 50 ms
    // frame raises the top to 50.
    ImGui::PlotLines("##frame times", _frameTimes.data(), static_cast<int>(FrameTimeCount),
                     static_cast<int>(_nextFrameTime), overlay, 0.0f, std::max(highest, 33.3f), ImVec2(0.0f, 48.0f));
}

void DevOverlay::DrawSections()
{
    for (const DevOverlayExtensions::NamedSection& section : DevOverlayExtensions::Sections()) {
        ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
        // A closed header skips the section's callback, so a section costs nothing to gather while
        // collapsed.
        if (!ImGui::CollapsingHeader(section.title.c_str()))
            continue;
        for (const DevOverlayLine& line : section.lines(_world))
            ImGui::Text("%s: %s", line.label.c_str(), line.value.c_str());
    }
}

void DevOverlay::DrawStateMachines()
{
    ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
    if (!ImGui::CollapsingHeader("State machines"))
        return;
    for (StateMachine* machine : _world.FindComponents<StateMachine>(SearchScope::LoadedScenes, true))
        DrawStateMachine(*machine);
}

void DevOverlay::DrawStateMachine(StateMachine& machine)
{
    const std::uint64_t id = machine.Id().Packed();
    // PushID takes an int, so both halves of the 64-bit id are folded into one. The full id is
    // still the key for the typed event text.
    ImGui::PushID(static_cast<int>(id ^ (id >> 32)));
    const std::string title = machine.GetSceneObject().Name() +
                              (machine.MachineName().empty() ? std::string() : " / " + machine.MachineName()) +
                              ": " + (machine.CurrentStateName().empty() ? "(not started)" : machine.CurrentStateName());
    ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
    // The node is identified by the fixed text "machine" under the pushed id, not by its title.
    // The title changes with the state, for example from "Door: Closed" to "Door: Open", and the
    // node would otherwise fold up at each transition.
    if (ImGui::TreeNode("machine", "%s", title.c_str())) {
        for (const TransitionRecord& record : machine.RecentTransitions())
            ImGui::BulletText("%s --%s--> %s  (frame %ld)", record.from.empty() ? "(start)" : record.from.c_str(),
                              record.event.c_str(),
                              record.to.c_str(), record.frame);
        // A variable is set only in a frame where its widget was edited, so the machine's own
        // changes show through otherwise.
        for (const auto& [name, variable] : machine.Variables())
            if (const auto edited = EditValue(name.c_str(), variable.value))
                machine.SetVariable(name, *edited);
        std::string& event = _eventFields[id];
        // With this flag InputText returns true on Enter rather than on each change, so Enter and
        // the button both send. An empty text is not sent, and a sent text stays in the field to
        // be sent again.
        const bool entered = ImGui::InputText("##event", &event, ImGuiInputTextFlags_EnterReturnsTrue);
        ImGui::SameLine();
        if ((ImGui::Button("Send event") || entered) && !event.empty())
            machine.SendEvent(event);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::DrawHierarchy()
{
    ImGui::SetNextItemOpen(true, ImGuiCond_FirstUseEver);
    if (!ImGui::CollapsingHeader("Scenes"))
        return;
    std::vector<Scene*> scenes = _world.LoadedScenes();
    // The persistent scene goes last, starts folded, and is left out while it has no root objects.
    scenes.push_back(&_world.PersistentScene());
    for (Scene* scene : scenes) {
        const bool persistent = scene == &_world.PersistentScene();
        if (persistent && scene->RootObjects().empty())
            continue;
        ImGui::PushID(scene);
        ImGui::SetNextItemOpen(!persistent, ImGuiCond_FirstUseEver);
        if (ImGui::TreeNode("scene", "%s", persistent ? "(kept across loads)" : scene->Name().c_str())) {
            for (SceneObject* root : scene->RootObjects())
                DrawObject(*root);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void DevOverlay::DrawObject(SceneObject& object)
{
    // The object's address keeps siblings with the same name apart, since each node uses the same
    // "object" label.
    ImGui::PushID(&object);
    if (!object.ActiveInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    const bool open = ImGui::TreeNode("object", "%s", object.Name().c_str());
    // The colour is popped before the children are drawn, so each object is dimmed by its own
    // state. Only the node itself is drawn between push and pop, which keeps the two checks in
    // agreement.
    if (!object.ActiveInHierarchy())
        ImGui::PopStyleColor();
    if (open) {
        // Handles that no longer resolve are skipped, here and for the children.
        for (const Handle<Component>& handle : object.Components())
            if (Component* component = handle.Get())
                DrawComponent(*component);
        for (const Handle<SceneObject>& child : object.Children())
            if (SceneObject* resolved = child.Get())
                DrawObject(*resolved);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::DrawComponent(Component& component)
{
    ImGui::PushID(&component);
    if (ImGui::TreeNode("component", "[%s]", component.GetType().Name().c_str())) {
        bool enabled = component.Enabled();
        if (ImGui::Checkbox("enabled", &enabled))
            component.SetEnabled(enabled);
        // Each value is read afresh in every drawn frame while the node is open, so changes made
        // by the game show at once. An edit goes through EditSetting, which finds the field by
        // name and checks the kind before writing.
        for (const FieldInfo* field : component.GetType().AllFields()) {
            const Value value = field->get(component);
            if (IsLiveEditable(*field->kind)) {
                if (const auto edited = EditValue(field->name.c_str(), value))
                    EditSetting(component, field->name, *edited);
            } else {
                ImGui::LabelText(field->name.c_str(), "%s", ValueText(value).c_str());
            }
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::DrawOutlines()
{
    const Screen& screen = _world.GetScreen();
    // The background list is drawn behind the windows, so outlines do not cover the inspector.
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    for (const DevOverlayOutline& outline : DevOverlayExtensions::CollectOutlines(_world)) {
        const Camera* camera = CameraSeeing(outline.bounds);
        if (!camera)
            continue;
        const ImVec2 a = ToImGui(screen, camera->WorldToScreenPoint(outline.bounds.Min()));
        const ImVec2 b = ToImGui(screen, camera->WorldToScreenPoint(outline.bounds.Max()));
        // Flipping the rows swaps top and bottom, so the corners are sorted again. On a screen 720
        // high, a box from y 100 to 300 gives 620 and 420, and its top is 420.
        const ImVec2 topLeft(std::min(a.x, b.x), std::min(a.y, b.y));
        const ImVec2 bottomRight(std::max(a.x, b.x), std::max(a.y, b.y));
        const ImU32 colour = outline.pickable ? IM_COL32(80, 220, 255, 255) : IM_COL32(255, 210, 60, 255);
        // Replaces the top byte, the alpha in Dear ImGui's default colour layout, with 0x30: the
        // fill has the outline's colour at about 19 percent (48 of 255).
        draw.AddRectFilled(topLeft, bottomRight, (colour & 0x00FFFFFF) | 0x30000000);
        draw.AddRect(topLeft, bottomRight, colour, 0.0f, 0, 2.0f);
        // The text is measured first so that the dark backing fits the name and keeps it readable
        // over the game.
        const ImVec2 textSize = ImGui::CalcTextSize(outline.name.c_str());
        const ImVec2 textAt(topLeft.x + 3.0f, topLeft.y + 2.0f);
        draw.AddRectFilled(textAt, ImVec2(textAt.x + textSize.x + 2.0f, textAt.y + textSize.y), IM_COL32(0, 0, 0, 170));
        draw.AddText(ImVec2(textAt.x + 1.0f, textAt.y), colour, outline.name.c_str());
    }
}

} // namespace engine
