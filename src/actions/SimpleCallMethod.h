#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/state/FsmValue.h"
#include "engine/state/FsmVar.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Calls a registered public operation of a component by name, on entry and, with `everyFrame`, every
// frame. The operation is looked up on the component's type by its name and the declared kinds of
// `parameters`, in order; only operations the type registers can be reached. The result goes to
// `storeResult` when that is set. The lookup is cached and redone only when the target, the name, or
// the variable feeding either changes.
class SimpleCallMethod final : public engine::StateAction {
    QUOR_OBJECT(SimpleCallMethod, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Component>> behaviour{engine::FsmNone};
    engine::FsmValue<std::string> methodName{engine::FsmNone};
    engine::FsmVarList parameters;
    engine::FsmVar storeResult;
    bool everyFrame = false;
    // Only how an editor lays the settings out.
    bool manualUI = false;

    std::string ErrorCheck() override;
    void OnEnter() override;
    void OnUpdate() override { DoMethodCall(); }

private:
    // A copy of a setting as it was when the cache was built: its value and the variable feeding it.
    template <class T>
    struct CachedSetting {
        T value;
        std::string variableName;
    };

    void DoMethodCall();
    bool NeedToUpdateCache() const;
    bool DoCache();
    void ClearCache();
    // Why the declared kinds do not fit `method`, in the editor check's words; empty when they do.
    std::string SignatureMismatch(const engine::MethodInfo& method) const;
    std::string StoreResultMismatch(const engine::MethodInfo& method) const;
    // One error line a state entry, naming where the action runs.
    void ReportOnce(const std::string& error);

    std::optional<CachedSetting<engine::Handle<engine::Component>>> _cachedBehaviour;
    std::optional<CachedSetting<std::string>> _cachedMethodName;
    const engine::MethodInfo* _cachedMethodInfo = nullptr;
    std::vector<engine::Value> _parametersArray;
    std::string _errorString;
    // Why the last failed lookup found nothing, for the log line beside `_errorString`.
    std::string _lookupDetail;
    bool _reportedThisEntry = false;
};

} // namespace Quor::Framework
