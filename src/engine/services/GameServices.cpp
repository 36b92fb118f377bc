/*
 * Keeps the sign-in and achievement state of a local client. Initialize only arms a flag, and the
 * next BeginFrame turns it into one round of listener calls, so listeners added in between still
 * hear the outcome. UnlockAchievement records the unlock in the store first, then passes a text to
 * the game's handler or to an overlay whose end time BeginFrame watches.
 */
#include "engine/services/GameServices.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/store/PersistentStore.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace {
constexpr const char* NoticeOverlay = "GameServices.notice";
} // namespace

namespace engine {

void GameServices::Initialize()
{
    // A repeated call ends here, so the outcome is reported once.
    if (_initialized)
        return;
    _initialized = true;
    _signInPending = true;
}

GameServices::ListenerId GameServices::OnSignInSucceeded(Listener listener)
{
    _succeeded.emplace(_nextListener, std::move(listener));
    return _nextListener++;
}

GameServices::ListenerId GameServices::OnSignInFailed(Listener listener)
{
    _failed.emplace(_nextListener, std::move(listener));
    return _nextListener++;
}

void GameServices::RemoveListener(ListenerId id)
{
    // Both maps take their ids from one counter, so an id is in at most one of them and erasing
    // from both is harmless.
    _succeeded.erase(id);
    _failed.erase(id);
}

void GameServices::BeginFrame()
{
    // A negative end time means that no timed notice is up.
    if (_noticeEndsAt >= 0.0 && _world.GetTime().unscaledTime >= _noticeEndsAt) {
        _noticeEndsAt = -1.0;
        if (Renderer* renderer = _world.FindSystem<Renderer>())
            renderer->RemoveOverlay(NoticeOverlay);
    }
    if (!_signInPending)
        return;
    _signInPending = false;
    // Listeners may subscribe or leave while they run.
    const auto listeners = _signInSucceeds ? _succeeded : _failed;
    // The copy settles who is called: a listener removed by an earlier one in this round still
    // runs, and one added during it does not.
    for (const auto& [id, listener] : listeners)
        listener();
}

void GameServices::UnlockAchievement(const std::string& id)
{
    if (!_initialized || id.empty())
        return;
    auto& store = _world.GetSystem<PersistentStore>();
    // The stored 1 makes an unlock count once; a repeat gets neither a log line nor a notice.
    if (store.GetInt("achievement." + id, 0) == 1)
        return;
    store.SetInt("achievement." + id, 1);
    Log::Info("Achievement unlocked: " + id);
    const std::string notice =
        _noticeTexts.empty() ? "Achievement unlocked: " + id : _noticeTexts.back().second(id);
    if (_notice)
        _notice(notice);
    else
        ShowNotice(notice);
}

void GameServices::AddNoticeText(ObjectId owner, NoticeText text)
{
    // Removing first keeps one text per owner and moves an owner that adds again to the back,
    // where UnlockAchievement looks.
    RemoveNoticeText(owner);
    _noticeTexts.emplace_back(owner, std::move(text));
}

void GameServices::RemoveNoticeText(ObjectId owner)
{
    std::erase_if(_noticeTexts, [owner](const auto& entry) { return entry.first == owner; });
}

void GameServices::ShowNotice(const std::string& text)
{
    Renderer* renderer = _world.FindSystem<Renderer>();
    if (!renderer)
        return;
    TextStyle style;
    style.size = 20.0f;
    style.richText = false;
    style.align = TextAlign::Center;
    // Made now, outside the render stage, so the overlay only draws.
    const TextImage image = RenderText(_world.GetSystem<Fonts>(), text, style, "the achievement notice");
    if (!image.texture)
        return;
    // Set only once there is a texture, so a failed rendering leaves the end time of an earlier
    // notice alone.
    _noticeEndsAt = _world.GetTime().unscaledTime + NoticeSeconds;
    World& world = _world;
    // The overlay is drawn after this call has returned, so the image is captured by copy; the
    // world is captured by reference and must outlive the overlay.
    renderer->SetOverlay(NoticeOverlay, 1000, [&world, image](Renderer& target) {
        const Screen& screen = world.GetScreen();
        constexpr float margin = 12.0f;
        constexpr float padding = 8.0f;
        // Padding counts on both sides: a 200x24 image gives a 216x40 box. On a 1280x720 screen
        // that box lies at x = 532 and y = 668, as y grows upwards, which leaves the margin of 12
        // above it.
        const float width = static_cast<float>(image.width) + 2 * padding;
        const float height = static_cast<float>(image.height) + 2 * padding;
        // Centred at the top: the corners are where games put their buttons.
        const Rect box{(screen.width - width) / 2, screen.height - height - margin, width, height};
        target.FillScreenRect(box, Color{0.05f, 0.05f, 0.1f, 0.85f});
        target.DrawScreenImage(*image.texture, Rect{},
                               Rect{box.x + padding, box.y + padding, static_cast<float>(image.width),
                                    static_cast<float>(image.height)});
    });
}

bool GameServices::IsUnlocked(const std::string& id) const
{
    return _world.GetSystem<PersistentStore>().GetInt("achievement." + id, 0) == 1;
}

} // namespace engine
