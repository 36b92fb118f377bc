#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/EventPump.h"
#include "engine/render/Image.h"
#include "engine/render/PixelPagesWarmUp.h"
#include "engine/render/SoftwareFill.h"
#include "engine/render/SoftwareSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureUploads.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Camera;
class PostEffect;
class Renderable;
class StateMachine;
class World;

struct RenderSettings {
    // Draws into SDL's offscreen video driver with the software renderer: the same drawing as in a
    // window, with no display needed.
    bool headless = true;
    std::string title = "Quor";
};

// The world's drawing system, `World::GetSystem<Renderer>()`: an SDL window (or an offscreen one)
// that shows a picture the size of engine::Screen, drawn every frame at the render stage. On desktop
// the window follows the Screen's size; a simulated phone's window stays the device's native size, as
// its screen would. Where the window and the picture differ, the picture is scaled to fit with black
// bands, and pointer positions are read in the picture's pixels. Each enabled camera, lowest
// depth first, clears its viewport and draws the sprite renderers it sees; then its post-render
// passes run and its post effects change its image; then come the overlays (the user interface), the
// immediate-mode interface pass (every state machine's DrawGUI) and last the software cursor. It also
// pumps SDL's events into the world at the start of each frame's input stage (see PumpEvents).
//
// Made without a window: Open makes one; a renderer nobody opened opens headless on its first frame.
class Renderer final : public EngineSystem {
public:
    explicit Renderer(World& world);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A real window unless `settings.headless`; when no display can be opened it logs a warning and
    // runs headless instead. False, with an error logged, only when not even that works; nothing is
    // drawn then and the game runs on.
    bool Open(const RenderSettings& settings = {});
    bool IsOpen() const { return _device != nullptr; }
    // Shows a black picture now. The first picture a window shows costs more than the others (the
    // memory of its pixels, written on a thread from Open; the display's first copy of them), so the
    // runner shows this one once the start-up scene is in and before the first frame, where the
    // player sees nothing yet anyway; the frames themselves draw as they would without it.
    void PresentBlank();
    bool IsHeadless() const { return _headless; }
    SDL_Window* Window() const { return _window; }
    // The drawing device, for a pass that draws with SDL itself (the inspector); null while not open.
    const std::shared_ptr<SDL_Renderer>& Device() const { return _device; }
    // Sees every platform event before the world does (see PumpEvents); an empty one sees none.
    void SetEventFilter(EventFilter filter) { _eventFilter = std::move(filter); }

    void BeginFrame() override;
    void Render() override;
    void Present() override;
    // Makes a share of the queued uploads (QueueUpload).
    void EndFrame() override;

    // [SECTION] Uploads ahead of drawing
    // Puts `texture` on the device at the end of a coming frame, within a share of each frame
    // (TextureUploads::BytesPerFrame), so its first drawing uploads nothing: a scene load queues its
    // images while it waits to be let in. Nothing is queued while the renderer is not open.
    void QueueUpload(std::shared_ptr<const Texture> texture);
    // Queued uploads not made yet.
    std::size_t QueuedUploads() const { return _uploads.Count(); }
    // Makes every queued upload now.
    void FinishUploads();

    // The renderables this camera draws, in drawing order: enabled, with something to draw, on a
    // layer of its culling mask and in its view; by sorting layer, order in layer, farther z first,
    // then hierarchy order.
    std::vector<Renderable*> DrawList(const Camera& camera);

    // Reading back every drawn frame costs a copy of it, so it is off until asked for.
    void SetCapturesFrames(bool captures) { _capturesFrames = captures; }
    // The last frame drawn while capturing; empty before.
    const Image& LastFrame() const { return _lastFrame; }
    // Writes LastFrame as a PNG; on failure logs an error that names the file and returns false.
    bool SaveScreenshot(const std::string& path) const;

    // [SECTION] Drawing, for pre-render passes: into the frame, unclipped.
    // Every pixel of the frame, whatever the viewports, becomes `color`, alpha included; the
    // cameras drawn before this one are wiped with it.
    void ClearFrame(Color color);

    // [SECTION] Drawing, for post-render passes: into the camera's image, clipped to its viewport.
    // Screen pixels from the bottom-left.
    void FillScreenRect(Rect screenPixels, Color color);
    // A sprite as a sprite renderer would draw it, through this camera.
    void DrawSprite(const Sprite& sprite, const Camera& camera, Vector3 position, float zAngle, Vector2 scale,
                    Color color = {});
    // An image stretched over a rectangle of the frame: `source` in texture pixels from its
    // bottom-left (an empty one takes the whole texture), `screenPixels` from the frame's bottom-left.
    void DrawScreenImage(const Texture& texture, Rect source, Rect screenPixels, Color color = {});

    // [SECTION] Overlays: drawn after every camera, over the whole frame in screen pixels, before the
    // software cursor; the user interface draws itself through one.
    using Overlay = std::function<void(Renderer&)>;
    // Adds or replaces the overlay of that name; lower orders draw first, equal ones in the order added.
    void SetOverlay(std::string name, int order, Overlay overlay);
    void RemoveOverlay(std::string_view name);
    bool HasOverlay(std::string_view name) const;

private:
    bool StartVideo(bool headless, std::string& error);
    // A software renderer draws into the window's own pixels: their pages are written on a thread
    // (PixelPagesWarmUp) until the renderer first uses them.
    void WarmUpWindowPixels();
    bool OpenWindow(const RenderSettings& settings, std::string& error);
    void Close();
    void FollowScreen();
    SDL_Texture* Target(int index);
    void DrawCamera(Camera& camera);
    // What to copy `source` of `texture` from, unturned and unmirrored, onto `destination`: on the software
    // renderer drawing at scale 1, the stretched copy the texture keeps of it (Texture::UploadStretched),
    // with `source` made all of it; else `uploaded`.
    SDL_Texture* Unstretched(const Texture& texture, SDL_Texture* uploaded, SDL_Rect& source,
                             const SDL_FRect& destination);
    // Draws a texture of one colour (Texture::UniformColor) tinted by `tint` as a filled rectangle;
    // false for any other texture.
    bool FillUniform(const Texture& texture, const SDL_FRect& destination, Color tint);
    // Fills `rect` as blending would. Leaves the device blending.
    void Fill(const SDL_FRect& rect, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void DrawSoftwareCursor();
    void DrawOverlays();
    // The immediate-mode interface: every state machine's DrawGUI, after the overlays and before the
    // software cursor, so a cursor set there is drawn in the same frame.
    void RunGUIPass();
    void Capture();

    World& _world;
    DrawOrder _drawOrder{_world};
    // The camera's post effects being drawn, kept to spare an allocation a frame.
    std::vector<PostEffect*> _effects;
    bool _headless = true;
    // SDL's software renderer, which draws on the processor.
    bool _software = false;
    bool _videoStarted = false;
    bool _openAttempted = false;
    SDL_Window* _window = nullptr;
    // Shared with the textures' uploads so they know when the device has gone (see Texture::Upload).
    std::shared_ptr<SDL_Renderer> _device;
    // Waited for before anything draws, presents or changes the window.
    PixelPagesWarmUp _windowPages;
    SoftwareFill _softwareFill;
    SoftwareSprite _softwareSprite;
    // Two images of the frame's size that post effects draw between.
    SDL_Texture* _targets[2] = {nullptr, nullptr};
    int _targetWidth = 0;
    int _targetHeight = 0;
    // The frame being drawn, in pixels: the Screen's size.
    int _frameWidth = 0;
    int _frameHeight = 0;
    // What the window was last made to match.
    int _windowWidth = 0;
    int _windowHeight = 0;
    bool _windowFullScreen = false;
    // The picture's size the device scales to the window, bands around it where the shapes differ.
    int _pictureWidth = 0;
    int _pictureHeight = 0;
    int _sleepTimeout = 0;
    TextureUploads _uploads;
    bool _capturesFrames = false;
    Image _lastFrame;
    struct NamedOverlay {
        std::string name;
        int order = 0;
        Overlay draw;
    };
    // Shared, so the frame's copy of the list keeps an overlay removed while it draws.
    std::vector<std::shared_ptr<const NamedOverlay>> _overlays;
    std::vector<std::shared_ptr<const NamedOverlay>> _drawingOverlays;
    // The machines the interface pass calls, gathered again when the hierarchy changes.
    std::vector<Handle<StateMachine>> _guiMachines;
    std::uint64_t _guiMachinesHierarchy = ~std::uint64_t{0};
    EventFilter _eventFilter;
};

} // namespace engine
