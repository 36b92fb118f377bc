#pragma once

#include "interaction/ICrossPlatformInput.h"

namespace Quor::Framework {

// Touches: `idx` is a place in this frame's list of touches. A touch is Down in the frame it
// begins and held only from the next frame on; ended and cancelled touches are both released.
// The position is always the first touch's, (0, 0, 0) without any.
class MobileInput final : public ICrossPlatformInput {
public:
    bool GetMouseButtonDown(int idx) const override;
    bool GetMouseButton(int idx) const override;
    bool GetMouseButtonUp(int idx) const override;
    engine::Vector3 Position() const override;
};

} // namespace Quor::Framework
