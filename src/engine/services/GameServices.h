#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Object.h"

namespace engine {

class World;

// The game-services client: initialisation, the sign-in outcome, and unlocking achievements by
// identifier. This build's client is local: signing in succeeds (unless a test says otherwise) in the
// frame after Initialize, and an unlock is recorded in the persistent store under
// "achievement.<id>", written to the log and shown for a few seconds of real time at the top of the
// frame, centred (or handed to a notice handler the game sets instead).
class GameServices final : public EngineSystem {
public:
    using Listener = std::function<void()>;
    using ListenerId = int;

    explicit GameServices(World& world) : _world(world) {}

    void Initialize();
    bool IsInitialized() const { return _initialized; }
    ListenerId OnSignInSucceeded(Listener listener);
    ListenerId OnSignInFailed(Listener listener);
    void RemoveListener(ListenerId id);

    // Fire and forget; ignored before Initialize.
    void UnlockAchievement(const std::string& id);
    bool IsUnlocked(const std::string& id) const;

    void SetNoticeHandler(std::function<void(const std::string&)> handler) { _notice = std::move(handler); }

    // What the notice of an unlock says, given the achievement's identifier; without one it reads
    // "Achievement unlocked: <id>". Each owner (a scene's component, say) adds its own and takes it
    // away when it goes; the one added last among those still there is used.
    using NoticeText = std::function<std::string(const std::string& id)>;
    void AddNoticeText(ObjectId owner, NoticeText text);
    void RemoveNoticeText(ObjectId owner);
    // What the next sign-in reports; for tests and tools.
    void SetSignInSucceeds(bool succeeds) { _signInSucceeds = succeeds; }

    void BeginFrame() override;

    // How long an on-screen notice stays up, in seconds of real time.
    static constexpr double NoticeSeconds = 3.0;

private:
    void ShowNotice(const std::string& text);

    World& _world;
    bool _initialized = false;
    bool _signInPending = false;
    bool _signInSucceeds = true;
    std::map<ListenerId, Listener> _succeeded;
    std::map<ListenerId, Listener> _failed;
    ListenerId _nextListener = 1;
    std::function<void(const std::string&)> _notice;
    std::vector<std::pair<ObjectId, NoticeText>> _noticeTexts;
    double _noticeEndsAt = -1.0;
};

} // namespace engine
