#pragma once

#include <unordered_map>

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

// One row of bricks of a BricksEscape, written in place in the component's `_lines`. Its parent's
// direct children, in child order, are the row's bricks from left to right.
class BrickLine : public engine::Asset {
    QUOR_OBJECT(BrickLine, engine::Asset)

public:
    // Notes where every brick of the row stands now, in world units, forgetting earlier notes.
    void RecordPositions();
    // Puts every recorded brick back, active or not; a brick added since the record stays where it is.
    void RestorePositions() const;

    engine::Handle<engine::SceneObject> _transform;

private:
    // Run-time state, never scene data.
    std::unordered_map<engine::Handle<engine::SceneObject>, engine::Vector3> _bricksPosDict;
};
