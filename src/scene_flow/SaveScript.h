#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/state/StateMachine.h"

// A placeholder for saving a state machine's progress: it declares what it would record and does
// nothing yet.
class SaveScript : public engine::Component {
    QUOR_OBJECT(SaveScript, engine::Component)

public:
    struct ActionFlags {
        bool active = false;
        bool enabled = false;
        bool entered = false;
        bool finished = false;
    };

    void Start() override {}
    void Update() override {}
    void Save() {}

    engine::Handle<engine::StateMachine> myFsm;
    std::vector<ActionFlags> currentActionFlags;
    std::string currentStateName;
};
