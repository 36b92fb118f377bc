#pragma once

#include <string>

#include "engine/state/FsmValue.h"
#include "engine/state/StateMachine.h"
#include "engine/state/actions/EveryFrameAction.h"

namespace Quor::Framework {

// Reads the int variable `variableName` of the machine `fsmName` on `targetObject` and sends `equal`,
// `lessThan` or `greaterThan` to its own machine as the value compares with `integer1`; on entry and,
// with `everyFrame`, every frame. A read that finds nothing compares the value read before (0 at first).
class FsmIntTest final : public engine::EveryFrameAction {
    QUOR_OBJECT(FsmIntTest, engine::StateAction)

public:
    engine::FsmTarget targetObject{engine::FsmNone};
    engine::FsmValue<std::string> fsmName{""};
    engine::FsmValue<std::string> variableName{""};
    engine::FsmValue<int> integer1{0};
    engine::FsmEvent equal;
    engine::FsmEvent lessThan;
    engine::FsmEvent greaterThan;

    std::string ErrorCheck() override;

private:
    void Step() override
    {
        DoGetFsmBool();
        DoIntCompare();
    }
    // Reads an int, whatever its name says.
    void DoGetFsmBool();
    void DoIntCompare();

    int _storedValue = 0;
    // The machine found last, with what it was looked up by. A handle, so a destroyed machine reads as
    // none and is looked up again rather than read.
    engine::Handle<engine::SceneObject> _goLastFrame;
    std::string _fsmNameLastFrame;
    engine::Handle<engine::StateMachine> _fsm;
};

} // namespace Quor::Framework
