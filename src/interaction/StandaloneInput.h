#pragma once

#include "interaction/ICrossPlatformInput.h"

namespace Quor::Framework {

// The mouse. A button answers both Down and held in the frame of its press.
class StandaloneInput final : public ICrossPlatformInput {
public:
    bool GetMouseButtonDown(int idx) const override;
    bool GetMouseButton(int idx) const override;
    bool GetMouseButtonUp(int idx) const override;
    engine::Vector3 Position() const override;
};

} // namespace Quor::Framework
