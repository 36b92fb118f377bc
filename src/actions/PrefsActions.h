#pragma once

#include <string>

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Flags kept across runs in the persistent store, each an integer 0 or 1 under its key. The lists are
// read in pairs, keys[i] with variables[i] (or values[i]); a key that is none is skipped. A new action
// has one pair, both none.

// variables[i] <- whether the integer stored under keys[i] is not 0. A key never stored leaves its
// variable as it is. Finishes.
class PrefsGetBool final : public engine::StateAction {
    QUOR_OBJECT(PrefsGetBool, engine::StateAction)

public:
    engine::FsmValueList<std::string> keys{engine::FsmNone};
    engine::FsmValueList<bool> variables{engine::FsmNone};

    std::string ErrorCheck() override;
    void OnEnter() override;

private:
    bool _reportedLengths = false;
};

// Stores 1 under keys[i] when values[i] is true, 0 when it is false or none. Finishes.
class PrefsSetBool final : public engine::StateAction {
    QUOR_OBJECT(PrefsSetBool, engine::StateAction)

public:
    engine::FsmValueList<std::string> keys{engine::FsmNone};
    engine::FsmValueList<bool> values{engine::FsmNone};

    std::string ErrorCheck() override;
    void OnEnter() override;

private:
    bool _reportedLengths = false;
};

} // namespace Quor::Framework
