#include "engine/FirstSceneHooks.h"

namespace engine {
namespace {

// Filled by static registration, so it is built on first use rather than in some file's order.
std::vector<FirstSceneHook>& Hooks()
{
    static std::vector<FirstSceneHook> hooks;
    return hooks;
}

} // namespace

bool AddFirstSceneHook(FirstSceneHook hook)
{
    Hooks().push_back(hook);
    return true;
}

const std::vector<FirstSceneHook>& FirstSceneHooks() { return Hooks(); }

} // namespace engine
