#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/LibraryMessages.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/DevicePixelFormat.h"
#include "engine/render/EventPump.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderDriverChoice.h"
#include "engine/render/SoftwareCopy.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Renderable.h"
#include "engine/state/StateMachine.h"

namespace engine {
namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// An opaque image drawn unturned at full alpha covers what is under it: a copy gives the pixels blending
// would, and a software renderer copies a full-screen backdrop several times faster than it blends one.
SDL_BlendMode BlendFor(const Texture& texture, Uint8 alpha, bool turned)
{
    return alpha == 255 && !turned && texture.IsOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Blended at alpha 0 a drawing leaves every pixel, alpha included, as it was; SDL's software renderer
// would still visit each one (a full-screen fade kept at 0: 4 ms a frame).
bool Invisible(Color color) { return ToByte(color.a) == 0; }

void SetDrawColor(SDL_Renderer* renderer, Color color)
{
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

void ClearTransparent(SDL_Renderer* renderer)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
}

// The viewport in SDL's pixels, origin at the top-left of a frame `frameHeight` pixels high.
SDL_Rect ViewportOf(const Camera& camera, int frameHeight)
{
    const Rect pixels = camera.PixelRect();
    return {static_cast<int>(pixels.x), frameHeight - static_cast<int>(pixels.y + pixels.height),
            static_cast<int>(pixels.width), static_cast<int>(pixels.height)};
}

// SDL settles for its offscreen driver when no display answers; a window there would show nobody.
bool DisplayFound(std::string& error)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy")
        return true;
    error = "is DISPLAY or WAYLAND_DISPLAY set?";
    return false;
}

} // namespace

// [SECTION] Opening and closing

Renderer::Renderer(World& world) : _world(world)
{
    _world.SetEventPump([this] {
        // Events may resize the window, and with it its pixels.
        _windowPages.Wait();
        if (IsOpen())
            PumpEvents(_world, _eventFilter);
    });
}

Renderer::~Renderer()
{
    _world.SetEventPump({});
    Close();
}

bool Renderer::StartVideo(bool headless, std::string& error)
{
    // The runner and the tests handle their own signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Otherwise SDL first tries an OpenGL renderer for the window's pixels, loads (and unloads)
        // the GL drivers for nothing, and leaves their allocations behind.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    bool started = false;
    LibraryMessages::QuietProbe([&started] { started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; });
    if (headless)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    _videoStarted = true;
    return true;
}

bool Renderer::OpenWindow(const RenderSettings& settings, std::string& error)
{
    const Screen& screen = _world.GetScreen();
    const Uint32 flags = _headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                               screen.height, flags);
    if (!_window) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* device = nullptr;
    if (!_headless) {
        const char* videoDriver = SDL_GetCurrentVideoDriver();
        if (RenderDriverChoice::ForThisMachine(videoDriver ? videoDriver : "").software)
            // Into the X window's own pixels: otherwise SDL makes a GL context to ask GL's vendor first.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        else
            device = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!device)
        device = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!device) {
        error = SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    _device = std::shared_ptr<SDL_Renderer>(device, SDL_DestroyRenderer);
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(device, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Painted scenes are drawn scaled and turned: sampled nearest, a thin rod turns into steps and a
    // picture scaled up into blocks. Applies to every texture made after it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    _windowWidth = screen.width;
    _windowHeight = screen.height;
    _windowFullScreen = false;
    _pictureWidth = _pictureHeight = 0;
    _sleepTimeout = SystemSetting;
    // Headless there is no pointer to shape: the cursor only records what it is asked.
    if (!_headless) {
        Cursor::Attach(_window);
        WarmUpWindowPixels();
    }
    return true;
}

void Renderer::WarmUpWindowPixels()
{
    if (!_software)
        return;
    // The software renderer made the window's surface already; any other would get a second one.
    if (SDL_Surface* pixels = SDL_GetWindowSurface(_window))
        _windowPages.Start(pixels->pixels,
                           static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h));
}

bool Renderer::Open(const RenderSettings& settings)
{
    if (IsOpen())
        return true;
    _openAttempted = true;
    _headless = settings.headless;
    std::string error;
    if (!_headless) {
        if (StartVideo(false, error) && DisplayFound(error) && OpenWindow(settings, error))
            return true;
        Log::Warning("no display found (" + error + "): the game runs without a window");
        Close();
        _headless = true;
    }
    if (StartVideo(true, error) && OpenWindow(settings, error))
        return true;
    Log::Error("SDL's offscreen video driver cannot start (" + error + "): nothing is drawn");
    Close();
    return false;
}

void Renderer::Close()
{
    _windowPages.Wait();
    if (_window && !_headless)
        Cursor::Detach();
    for (SDL_Texture*& target : _targets)
        if (target) {
            SDL_DestroyTexture(target);
            target = nullptr;
        }
    _targetWidth = _targetHeight = 0;
    _softwareFill.Release();
    _uploads.Clear();
    // Textures uploaded to the device go with it; they see the device expire and do not free theirs.
    _device.reset();
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoStarted = false;
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        // The last user of SDL frees what SDL_Init left behind.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
    }
}

// [SECTION] The frame

void Renderer::PresentBlank()
{
    _windowPages.Wait();
    if (!IsOpen())
        return;
    SDL_Renderer* device = _device.get();
    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    SDL_SetRenderDrawColor(device, 0, 0, 0, 255);
    SDL_RenderClear(device);
    SDL_RenderPresent(device);
}

void Renderer::BeginFrame()
{
    if (!_openAttempted)
        Open();
    _windowPages.Wait();
    FollowScreen();
}

void Renderer::FollowScreen()
{
    if (!IsOpen())
        return;
    Screen& screen = _world.GetScreen();
    screen.width = std::max(screen.width, 1);
    screen.height = std::max(screen.height, 1);
    // A phone's screen keeps its size whatever the game renders at; its window is never the desktop's
    // full screen.
    const bool phone = _world.App().IsMobilePlatform();
    const bool fullScreen = screen.fullScreen && !phone;
    const int windowWidth = phone ? std::max(screen.nativeWidth, 1) : screen.width;
    const int windowHeight = phone ? std::max(screen.nativeHeight, 1) : screen.height;
    if (fullScreen != _windowFullScreen) {
        _windowFullScreen = fullScreen;
        if (!_headless)
            SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
    }
    if (windowWidth != _windowWidth || windowHeight != _windowHeight) {
        _windowWidth = windowWidth;
        _windowHeight = windowHeight;
        SDL_SetWindowSize(_window, windowWidth, windowHeight);
        if (fullScreen && !_headless) {
            SDL_DisplayMode mode{};
            SDL_GetWindowDisplayMode(_window, &mode);
            mode.w = windowWidth;
            mode.h = windowHeight;
            SDL_SetWindowDisplayMode(_window, &mode);
        }
    }
    // SDL scales the drawing to the window and maps mouse events back to the picture's pixels.
    if (screen.width != _pictureWidth || screen.height != _pictureHeight) {
        _pictureWidth = screen.width;
        _pictureHeight = screen.height;
        SDL_RenderSetLogicalSize(_device.get(), screen.width, screen.height);
    }
    if (screen.sleepTimeout != _sleepTimeout) {
        _sleepTimeout = screen.sleepTimeout;
        if (screen.sleepTimeout == NeverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

SDL_Texture* Renderer::Target(int index)
{
    if (_targetWidth != _frameWidth || _targetHeight != _frameHeight) {
        for (SDL_Texture*& target : _targets)
            if (target) {
                SDL_DestroyTexture(target);
                target = nullptr;
            }
        _targetWidth = _frameWidth;
        _targetHeight = _frameHeight;
    }
    SDL_Texture*& target = _targets[index];
    if (!target) {
        target = SDL_CreateTexture(_device.get(), DevicePixelFormat(_device.get()), SDL_TEXTUREACCESS_TARGET, _frameWidth,
                                   _frameHeight);
        if (target)
            SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        else
            Log::Error(std::string("The post effects cannot get an image to draw into (") + SDL_GetError() +
                       "); the camera is drawn without them");
    }
    return target;
}

void Renderer::Render()
{
    _windowPages.Wait();
    if (!IsOpen())
        return;
    FollowScreen();
    const Screen& screen = _world.GetScreen();
    _frameWidth = screen.width;
    _frameHeight = screen.height;
    SDL_Renderer* device = _device.get();
    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device, 0, 0, 0, 255);
    SDL_RenderClear(device);
    for (Camera* camera : _drawOrder.Cameras())
        DrawCamera(*camera);
    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    DrawOverlays();
    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    RunGUIPass();
    DrawSoftwareCursor();
    // SDL queues the draws and runs them when asked to present; running them here counts the drawing
    // as drawing, and leaves Present the wait for the display.
    SDL_RenderFlush(device);
}

void Renderer::Present()
{
    _windowPages.Wait();
    if (!IsOpen())
        return;
    if (_capturesFrames)
        Capture();
    SDL_RenderPresent(_device.get());
}

void Renderer::EndFrame()
{
    _windowPages.Wait();
    if (IsOpen())
        _uploads.Run(_device, TextureUploads::BytesPerFrame);
}

void Renderer::QueueUpload(std::shared_ptr<const Texture> texture)
{
    if (IsOpen())
        _uploads.Queue(std::move(texture));
}

void Renderer::FinishUploads()
{
    _windowPages.Wait();
    if (IsOpen())
        _uploads.Finish(_device);
}

void Renderer::DrawCamera(Camera& camera)
{
    SDL_Renderer* device = _device.get();
    const SDL_Rect viewport = ViewportOf(camera, _frameHeight);
    if (viewport.w <= 0 || viewport.h <= 0)
        return;
    std::vector<PostEffect*>& effects = _effects;
    effects.clear();
    for (const Handle<Component>& handle : camera.GetSceneObject().Components())
        if (auto* effect = dynamic_cast<PostEffect*>(handle.Get()); effect && effect->IsActiveAndEnabled())
            effects.push_back(effect);
    SDL_Texture* image = effects.empty() ? nullptr : Target(0);
    SDL_Texture* spare = effects.size() > 1 ? Target(1) : nullptr;
    if (!image || (effects.size() > 1 && !spare))
        effects.clear();

    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    camera.RunPreRenderPasses(*this);

    const bool clears = camera.ClearFlags() == CameraClearFlags::SolidColor;
    // Each destination: the whole of an effect image starts transparent; then the viewport is
    // cleared to the background when the camera clears.
    const auto begin = [&](SDL_Texture* target) {
        SDL_SetRenderTarget(device, target);
        SDL_RenderSetClipRect(device, nullptr);
        if (target) {
            SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
            ClearTransparent(device);
        }
        SDL_RenderSetClipRect(device, &viewport);
        if (clears) {
            SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
            SetDrawColor(device, camera.BackgroundColor());
            SDL_RenderFillRect(device, &viewport);
        }
        SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
    };

    begin(effects.empty() ? nullptr : image);
    for (Renderable* renderable : _drawOrder.For(camera))
        renderable->Draw(*this, camera);
    camera.RunPostRenderPasses(*this);

    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        SDL_Texture* destination = last ? nullptr : spare;
        begin(destination);
        effects[i]->Apply({device, image, viewport.x, viewport.y, viewport.w, viewport.h});
        std::swap(image, spare);
    }
    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
}

std::vector<Renderable*> Renderer::DrawList(const Camera& camera) { return _drawOrder.For(camera); }

void Renderer::DrawSprite(const Sprite& sprite, const Camera& camera, Vector3 position, float zAngle, Vector2 scale,
                          Color color)
{
    if (!IsOpen() || !sprite || Invisible(color))
        return;
    const Rect pixels = camera.PixelRect();
    const float halfHeight = camera.OrthographicSize();
    const float halfWidth = halfHeight * camera.Aspect();
    if (!(halfHeight > 0.0f) || !(halfWidth > 0.0f))
        return;
    const float pixelsPerUnitX = pixels.width / (2.0f * halfWidth);
    const float pixelsPerUnitY = pixels.height / (2.0f * halfHeight);
    const Vector2 size = sprite.Size();
    const float width = size.x * std::abs(scale.x) * pixelsPerUnitX;
    const float height = size.y * std::abs(scale.y) * pixelsPerUnitY;
    if (width <= 0.0f || height <= 0.0f)
        return;
    // A negative scale mirrors the sprite about its pivot.
    const float pivotX = scale.x < 0.0f ? 1.0f - sprite.pivot.x : sprite.pivot.x;
    const float pivotY = scale.y < 0.0f ? 1.0f - sprite.pivot.y : sprite.pivot.y;
    const Vector3 at = camera.WorldToScreenPoint(position);
    const float top = static_cast<float>(_frameHeight) - at.y;
    const SDL_FRect destination{at.x - pivotX * width, top - (1.0f - pivotY) * height, width, height};
    const SDL_FPoint centre{pivotX * width, (1.0f - pivotY) * height};
    if (std::fmod(zAngle, 360.0f) == 0.0f && FillUniform(*sprite.texture, destination, color))
        return;
    SDL_Texture* texture = sprite.texture->Upload(_device);
    if (!texture)
        return;

    const Rect region = sprite.PixelRegion();
    const int textureHeight = sprite.texture->Height();
    const SDL_Rect source{static_cast<int>(region.x), textureHeight - static_cast<int>(region.y + region.height),
                          static_cast<int>(region.width), static_cast<int>(region.height)};
    const int flip = (scale.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0.0f ? SDL_FLIP_VERTICAL : 0);
    const bool turned = std::fmod(zAngle, 360.0f) != 0.0f;
    const Uint8 r = ToByte(color.r);
    const Uint8 g = ToByte(color.g);
    const Uint8 b = ToByte(color.b);
    const Uint8 a = ToByte(color.a);
    const SDL_BlendMode blend = BlendFor(*sprite.texture, a, turned);
    // SDL's software renderer turns an image through two images it makes anew for each copy, and blends a
    // tinted or translucent one with its slowest blitter; an untinted unturned one it blends fast itself.
    if (_software && flip == 0 && blend == SDL_BLENDMODE_BLEND && (turned || (r & g & b & a) != 255) &&
        _softwareSprite.Draw(_device.get(), {sprite.texture.get(), texture, source, destination, -zAngle, centre, r, g, b, a}))
        return;
    SDL_Rect from = source;
    if (!turned && flip == 0)
        texture = Unstretched(*sprite.texture, texture, from, destination);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    // SDL turns clockwise on a y-down screen; the engine's angles turn counter-clockwise with y up.
    SDL_RenderCopyExF(_device.get(), texture, &from, &destination, -zAngle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawScreenImage(const Texture& texture, Rect source, Rect screenPixels, Color color)
{
    if (!IsOpen() || screenPixels.width <= 0.0f || screenPixels.height <= 0.0f || Invisible(color))
        return;
    const SDL_FRect to{screenPixels.x, static_cast<float>(_frameHeight) - screenPixels.y - screenPixels.height,
                       screenPixels.width, screenPixels.height};
    if (FillUniform(texture, to, color))
        return;
    SDL_Texture* uploaded = texture.Upload(_device);
    if (!uploaded)
        return;
    if (!(source.width > 0.0f && source.height > 0.0f))
        source = {0.0f, 0.0f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    SDL_Rect from{static_cast<int>(source.x), texture.Height() - static_cast<int>(source.y + source.height),
                  static_cast<int>(source.width), static_cast<int>(source.height)};
    uploaded = Unstretched(texture, uploaded, from, to);
    SDL_SetTextureColorMod(uploaded, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(uploaded, ToByte(color.a));
    SDL_SetTextureBlendMode(uploaded, BlendFor(texture, ToByte(color.a), false));
    SDL_RenderCopyF(_device.get(), uploaded, &from, &to);
}

void Renderer::SetOverlay(std::string name, int order, Overlay overlay)
{
    RemoveOverlay(name);
    const auto after = std::find_if(_overlays.begin(), _overlays.end(),
                                    [order](const auto& other) { return other->order > order; });
    _overlays.insert(after, std::make_shared<const NamedOverlay>(NamedOverlay{std::move(name), order, std::move(overlay)}));
}

void Renderer::RemoveOverlay(std::string_view name)
{
    std::erase_if(_overlays, [name](const auto& overlay) { return overlay->name == name; });
}

bool Renderer::HasOverlay(std::string_view name) const
{
    return std::any_of(_overlays.begin(), _overlays.end(),
                       [name](const auto& overlay) { return overlay->name == name; });
}

void Renderer::RunGUIPass()
{
    // Handles, since a machine's actions may destroy or create machines while the pass runs. The
    // inactive ones are listed too, so switching an object on or off needs no new search; a machine
    // draws only while it is active and enabled.
    if (_guiMachinesHierarchy != _world.HierarchyVersion()) {
        _guiMachinesHierarchy = _world.HierarchyVersion();
        _guiMachines.clear();
        for (StateMachine* machine : _world.FindComponents<StateMachine>(SearchScope::LoadedScenes, true))
            _guiMachines.emplace_back(machine);
    }
    for (const Handle<StateMachine>& handle : _guiMachines)
        if (StateMachine* machine = handle.Get())
            machine->DrawGUI();
}

void Renderer::DrawOverlays()
{
    if (_overlays.empty())
        return;
    SDL_SetRenderDrawBlendMode(_device.get(), SDL_BLENDMODE_BLEND);
    // A copy, so an overlay may add or remove overlays while it draws; kept, so a frame allocates nothing.
    _drawingOverlays.assign(_overlays.begin(), _overlays.end());
    for (const auto& overlay : _drawingOverlays)
        if (overlay->draw)
            overlay->draw(*this);
}

void Renderer::ClearFrame(Color color)
{
    if (!IsOpen())
        return;
    SDL_Renderer* device = _device.get();
    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
    SetDrawColor(device, color);
    SDL_RenderClear(device);
}

void Renderer::FillScreenRect(Rect screenPixels, Color color)
{
    if (!IsOpen() || Invisible(color))
        return;
    const SDL_FRect rect{screenPixels.x, static_cast<float>(_frameHeight) - screenPixels.y - screenPixels.height,
                         screenPixels.width, screenPixels.height};
    Fill(rect, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

void Renderer::Fill(const SDL_FRect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    SDL_Renderer* device = _device.get();
    // A translucent fill of the whole picture (a fade, a cover) the software renderer blends a pixel at a
    // time; blended in memory it costs about a third.
    if (_softwareFill.Draw(device, rect, r, g, b, a))
        return;
    // At full alpha blending gives a plain fill, which SDL's software renderer makes about 20 times
    // faster than a blended one (a full-screen cover: 0.2 ms against 4).
    SDL_SetRenderDrawBlendMode(device, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(device, r, g, b, a);
    SDL_RenderFillRectF(device, &rect);
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Renderer::Unstretched(const Texture& texture, SDL_Texture* uploaded, SDL_Rect& source,
                                   const SDL_FRect& destination)
{
    // The size the software renderer stretches a copy to: it drops the fractions.
    const int width = static_cast<int>(destination.w);
    const int height = static_cast<int>(destination.h);
    if (!_software || (width == source.w && height == source.h))
        return uploaded;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(_device.get(), &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f)
        return uploaded;
    SDL_Texture* stretched = texture.UploadStretched(_device, source.x, source.y, source.w, source.h, width, height);
    if (!stretched)
        return uploaded;
    source = {0, 0, width, height};
    return stretched;
}

bool Renderer::FillUniform(const Texture& texture, const SDL_FRect& destination, Color tint)
{
    const std::optional<Color>& uniform = texture.UniformColor();
    if (!uniform)
        return false;
    // The pixels a tinted copy of the texture would blend, without scaling an image to get them: a
    // software renderer stretches and blends a full-screen fade's texture in 8-11 ms, fills it in 3.
    // The colour is the texel tinted as SDL tints a texture, in whole bytes, so the pixels come out
    // the same.
    const auto tinted = [](float texel, float by) { return static_cast<Uint8>(ToByte(texel) * ToByte(by) / 255); };
    const Uint8 alpha = tinted(uniform->a, tint.a);
    if (alpha == 0)
        return true;
    Fill(destination, tinted(uniform->r, tint.r), tinted(uniform->g, tint.g), tinted(uniform->b, tint.b), alpha);
    return true;
}

void Renderer::DrawSoftwareCursor()
{
    if (!Cursor::DrawnBySoftware())
        return;
    const std::shared_ptr<const Texture>& image = Cursor::Image();
    SDL_Texture* texture = image->Upload(_device);
    if (!texture)
        return;
    const Vector2 pointer = _world.GetInput().MousePosition();
    const Vector2 hotSpot = Cursor::HotSpot();
    // The pointer's pixel row counts from the bottom; the image's hot spot from its top-left.
    const SDL_FRect destination{pointer.x - hotSpot.x, static_cast<float>(_frameHeight - 1) - pointer.y - hotSpot.y,
                                static_cast<float>(image->Width()), static_cast<float>(image->Height())};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopyF(_device.get(), texture, nullptr, &destination);
}

// [SECTION] Frames read back

void Renderer::Capture()
{
    int width = 0;
    int height = 0;
    // The picture as the window shows it: the viewport, in the window's pixels, without the bands.
    SDL_Rect viewport{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetViewport(_device.get(), &viewport);
    SDL_RenderGetScale(_device.get(), &scaleX, &scaleY);
    width = static_cast<int>(std::lround(static_cast<float>(viewport.w) * scaleX));
    height = static_cast<int>(std::lround(static_cast<float>(viewport.h) * scaleY));
    if (width <= 0 || height <= 0)
        return;
    _lastFrame.width = width;
    _lastFrame.height = height;
    _lastFrame.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (SDL_RenderReadPixels(_device.get(), nullptr, SDL_PIXELFORMAT_RGBA32, _lastFrame.rgba.data(), width * 4) != 0) {
        Log::Error(std::string("The frame cannot be read back (") + SDL_GetError() + ")");
        _lastFrame = {};
    }
}

bool Renderer::SaveScreenshot(const std::string& path) const
{
    std::string error;
    if (_lastFrame.Empty()) {
        Log::Error(path + ": no frame was captured to save (call SetCapturesFrames(true) before the frames run)");
        return false;
    }
    if (!_lastFrame.SavePng(path, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

} // namespace engine
