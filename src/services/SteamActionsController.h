#pragma once

#include "core/Singleton.h"

namespace Quor::Framework::Steamwork {

// Kept for the scenes that hold it; offers only its Instance.
class SteamActionsController : public Singleton<SteamActionsController> {
    QUOR_OBJECT(SteamActionsController, Singleton<SteamActionsController>)
};

} // namespace Quor::Framework::Steamwork
