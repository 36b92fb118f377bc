#include "engine/services/GameServices.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/PersistentStore.h"

namespace engine {

void GameServices::Initialize()
{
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
    _succeeded.erase(id);
    _failed.erase(id);
}

void GameServices::BeginFrame()
{
    if (!_signInPending)
        return;
    _signInPending = false;
    // Listeners may subscribe or leave while they run.
    const auto listeners = _signInSucceeds ? _succeeded : _failed;
    for (const auto& [id, listener] : listeners)
        listener();
}

void GameServices::UnlockAchievement(const std::string& id)
{
    if (!_initialized || id.empty())
        return;
    auto& store = _world.GetSystem<PersistentStore>();
    if (store.GetInt("achievement." + id, 0) == 1)
        return;
    store.SetInt("achievement." + id, 1);
    const std::string notice = "Achievement unlocked: " + id;
    if (_notice)
        _notice(notice);
    else
        Log::Info(notice);
}

bool GameServices::IsUnlocked(const std::string& id) const
{
    return _world.GetSystem<PersistentStore>().GetInt("achievement." + id, 0) == 1;
}

} // namespace engine
