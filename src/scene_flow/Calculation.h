#pragma once

#include "engine/Component.h"

// A placeholder kept for the scenes that hold it.
class Calculation : public engine::Component {
    QUOR_OBJECT(Calculation, engine::Component)

public:
    void Start() override {}
    void Update() override {}
};
