#pragma once

#include <string>

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Value.h"

namespace engine {

// Which of a call's argument settings is passed; None calls an operation without parameters.
enum class UICallArgument { None, Bool, Int, Float, String };

// One entry of a button's click list, as a scene file authors it: the operation `method`, registered
// on the class of `target` or on one of its bases, called with at most one argument. An Int or String
// argument also reaches an operation whose one parameter is an enumeration: the number or the name of
// one of its values.
class UICall final : public Asset {
    QUOR_OBJECT(UICall, Asset)

public:
    Handle<Object> target;
    std::string method;
    UICallArgument argument = UICallArgument::None;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;

    // Remembers the target's class, so a call whose target was destroyed can still be named.
    void OnEnable() override;

    // Calls the operation on the target. False, with `problem` saying why, when the target is none or
    // gone or has no operation of that name taking the argument; nothing is called then.
    bool TryInvoke(std::string& problem);

    // The call as a reader finds it in the file: "PauseController.OnTogglePause(bool)".
    std::string Describe() const;

private:
    Value ArgumentValue() const;
    std::string ArgumentKindName() const;

    std::string _targetTypeName;
};

} // namespace engine
