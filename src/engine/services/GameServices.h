#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/EngineSystem.h"

namespace engine {

class World;

// The game-services client: initialisation, the sign-in outcome, and unlocking achievements by
// identifier. This build's client is local: signing in succeeds (unless a test says otherwise) in the
// frame after Initialize, and an unlock is recorded in the persistent store under
// "achievement.<id>" and announced through the notice handler (the user interface shows it briefly;
// without one it goes to the log).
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
    // What the next sign-in reports; for tests and tools.
    void SetSignInSucceeds(bool succeeds) { _signInSucceeds = succeeds; }

    void BeginFrame() override;

private:
    World& _world;
    bool _initialized = false;
    bool _signInPending = false;
    bool _signInSucceeds = true;
    std::map<ListenerId, Listener> _succeeded;
    std::map<ListenerId, Listener> _failed;
    ListenerId _nextListener = 1;
    std::function<void(const std::string&)> _notice;
};

} // namespace engine
