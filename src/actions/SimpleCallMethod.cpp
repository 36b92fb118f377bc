/*
 * Turns a behaviour, a method name and a typed parameter list into a call on a registered method.
 * OnEnter sizes the argument buffer and must run before DoMethodCall writes into it; OnUpdate then
 * repeats DoMethodCall. That method resolves the target, refreshes the cache when needed, checks
 * and copies the arguments, invokes, and stores the result. DoCache also serves ErrorCheck and
 * leaves its failure text in _errorString and _lookupDetail for the caller. Problems met during a
 * call go through ReportOnce.
 */
#include "actions/SimpleCallMethod.h"

#include "engine/Log.h"
#include "engine/ValueText.h"
#include "engine/state/StateMachine.h"

namespace Quor::Framework {

QUOR_REGISTER(SimpleCallMethod)
{
    type.Field("behaviour", &SimpleCallMethod::behaviour)
        .Field("methodName", &SimpleCallMethod::methodName)
        .Field("parameters", &SimpleCallMethod::parameters)
        .Field("storeResult", &SimpleCallMethod::storeResult)
        .Field("everyFrame", &SimpleCallMethod::everyFrame)
        .Field("manualUI", &SimpleCallMethod::manualUI);
}

void SimpleCallMethod::OnEnter()
{
    // A result that cannot be stored does not finish the action, so with everyFrame it would be
    // logged every frame; clearing the flag here allows one line for each entry.
    _reportedThisEntry = false;
    // One slot for each parameter keeps the indexed writes in DoMethodCall in range.
    _parametersArray.assign(parameters.Size(), engine::Value());
    DoMethodCall();
    if (!everyFrame)
        Finish();
}

void SimpleCallMethod::DoMethodCall()
{
    // The first Get reads the setting, the second resolves the handle. Without a target the action
    // finishes and logs nothing.
    engine::Component* target = behaviour.Get().Get();
    if (!target) {
        Finish();
        return;
    }
    if (NeedToUpdateCache() && !DoCache()) {
        // _errorString ends in a line break here, so the detail starts on its own line.
        ReportOnce(_errorString + _lookupDetail);
        Finish();
        return;
    }
    const engine::MethodInfo& method = *_cachedMethodInfo;
    for (std::size_t i = 0; i < method.parameters.size(); ++i) {
        const engine::ValueKind& wanted = *method.parameters[i];
        engine::Value argument = parameters[i].Get();
        // The declared kinds matched the operation; a value of another kind would be read as something
        // it is not, so it stops the call instead.
        if (!wanted.Accepts(argument.Kind())) {
            ReportOnce("parameter " + std::to_string(i + 1) + " of " + method.name + " is " + engine::ValueText(argument) +
                       " (" + argument.Kind().Name() + "), but it takes a " + wanted.Name() +
                       "; values are never converted, so nothing was called");
            Finish();
            return;
        }
        // The operation gets an array of its own parameter's kind, never the variable's array.
        if (wanted.type == engine::ValueType::Array)
            argument = engine::Value::Array(wanted, argument.AsArray());
        _parametersArray[i] = std::move(argument);
    }
    const engine::Value result = method.invoke(target, _parametersArray);

    // The method has already run at this point: an unset store result only drops the value.
    if (storeResult.IsNone() || storeResult.Kind().type == engine::ValueType::None)
        return;
    if (!method.ReturnsValue())
        ReportOnce("Method does not have return.\nSpecify 'none' in Store Result.");
    else if (!storeResult.Set(result)) {
        // An empty mismatch means the declared kinds agree and only this value was refused, so the
        // message shows the value instead.
        const std::string mismatch = StoreResultMismatch(method);
        ReportOnce(!mismatch.empty() ? mismatch
                                     : "the result " + engine::ValueText(result) + " does not fit the variable '" +
                                           storeResult.VariableName() + "'; values are never converted");
    }
}

bool SimpleCallMethod::NeedToUpdateCache() const
{
    // Variable names are compared as well as values, so binding to another variable that holds the
    // same value still forces a new lookup. A failed lookup leaves _cachedMethodInfo null and is
    // tried again on the next call.
    return !_cachedBehaviour || !_cachedMethodName || !_cachedMethodInfo ||
           _cachedBehaviour->value != behaviour.Get() || _cachedBehaviour->variableName != behaviour.VariableName() ||
           _cachedMethodName->value != methodName.Get() || _cachedMethodName->variableName != methodName.VariableName();
}

bool SimpleCallMethod::DoCache()
{
    ClearCache();
    _errorString.clear();
    _lookupDetail.clear();
    _cachedBehaviour = CachedSetting<engine::Handle<engine::Component>>{behaviour.Get(), behaviour.VariableName()};
    _cachedMethodName = CachedSetting<std::string>{methodName.Get(), methodName.VariableName()};
    const engine::Component* target = behaviour.Get().Get();
    if (target) {
        const engine::TypeInfo& type = target->GetType();
        std::vector<const engine::ValueKind*> kinds;
        for (std::size_t i = 0; i < parameters.Size(); ++i)
            kinds.push_back(&parameters[i].Kind());
        _cachedMethodInfo = type.FindMethod(methodName.Get(), kinds);
        if (!_cachedMethodInfo) {
            _errorString += "Invalid Method Name or Parameters: " + methodName.Get() + "\n";
            // Several methods may share the name; only the first is compared, so the detail may
            // describe another overload than the one meant.
            const std::vector<const engine::MethodInfo*> named = type.MethodsNamed(methodName.Get());
            _lookupDetail = named.empty() ? type.Name() + " registers no operation '" + methodName.Get() +
                                                "'; only registered operations can be called"
                                          : SignatureMismatch(*named.front());
        }
    } else if (!behaviour.IsBound() || Machine().CurrentState()) {
        // Before the machine runs, a target variable not filled yet is no error.
        _errorString += "Behaviour is invalid!\n";
    }
    // A bound variable that is still empty can get here with no text in _errorString: ErrorCheck
    // then returns no error although the lookup failed.
    if (!_cachedMethodInfo) {
        Finish();
        return false;
    }
    return true;
}

void SimpleCallMethod::ClearCache()
{
    _cachedBehaviour.reset();
    _cachedMethodName.reset();
    _cachedMethodInfo = nullptr;
}

std::string SimpleCallMethod::SignatureMismatch(const engine::MethodInfo& method) const
{
    if (method.parameters.size() != parameters.Size())
        return "Parameter count does not match method.\nMethod has " + std::to_string(method.parameters.size()) +
               " parameters.\nYou specified " + std::to_string(parameters.Size()) + " paramaters.";
    // The counts are equal here, so one index serves both lists. The message counts from 1: a
    // mismatch at i = 0 is reported as Parameter 1.
    for (std::size_t i = 0; i < parameters.Size(); ++i)
        if (!(*method.parameters[i] == parameters[i].Kind()))
            return "Parameters do not match method signature.\nParameter " + std::to_string(i + 1) + " (" +
                   parameters[i].Kind().Name() + ") should be of type: " + method.parameters[i]->Name();
    return {};
}

std::string SimpleCallMethod::StoreResultMismatch(const engine::MethodInfo& method) const
{
    if (method.ReturnsValue()) {
        if (!storeResult.IsNone() && !(*method.result == storeResult.Kind()))
            return "Store Result is of the wrong type.\nIt should be of type: " + method.result->Name();
    } else if (storeResult.IsBound()) {
        return "Method does not have return.\nSpecify 'none' in Store Result.";
    }
    return {};
}

std::string SimpleCallMethod::ErrorCheck()
{
    // Once the machine has a state, only the text of the last lookup is returned. A new lookup
    // here would replace the cache in use and could call Finish on the running action.
    if (Machine().CurrentState())
        return _errorString;
    if (!DoCache())
        return _errorString;
    if (std::string mismatch = SignatureMismatch(*_cachedMethodInfo); !mismatch.empty())
        return mismatch;
    return StoreResultMismatch(*_cachedMethodInfo);
}

void SimpleCallMethod::ReportOnce(const std::string& error)
{
    if (_reportedThisEntry)
        return;
    _reportedThisEntry = true;
    std::string line = Describe() + ": " + error;
    if (line.ends_with('\n'))
        line.pop_back();
    engine::Log::Error(std::move(line));
}

} // namespace Quor::Framework
