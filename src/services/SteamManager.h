#pragma once

#include "core/Singleton.h"

// This build has no Steam client: the component removes its object as soon as it is created.
class SteamManager : public Quor::Framework::Singleton<SteamManager> {
    QUOR_OBJECT(SteamManager, Quor::Framework::Singleton<SteamManager>)

public:
    void Awake() override;
};
