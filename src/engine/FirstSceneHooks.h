#pragma once

#include <vector>

namespace engine {

// Class-level operations that run once in each world, at the after-load moment of its first scene:
// the scene has been built and its components awakened and enabled, none has had its first frame.
// They run whichever scene the world opens first. Register one at namespace scope beside its class:
//   const bool registered = engine::AddFirstSceneHook(&Bootstrap::DisableAnalytics);
using FirstSceneHook = void (*)();
bool AddFirstSceneHook(FirstSceneHook hook);
const std::vector<FirstSceneHook>& FirstSceneHooks();

} // namespace engine
