/*
 * Keeps a snapshot of a row's brick positions, keyed by brick handle rather than child index, so
 * reordering the children between recording and restoring does not swap their places.
 */
#include "puzzles/BrickLine.h"

QUOR_REGISTER(BrickLine) { type.Field("_transform", &BrickLine::_transform); }

void BrickLine::RecordPositions()
{
    // Cleared before the row is checked, so recording without a row leaves nothing to restore.
    _bricksPosDict.clear();
    const engine::SceneObject* row = _transform.Get();
    if (!row)
        return;
    for (const engine::Handle<engine::SceneObject>& brick : row->Children())
        if (const engine::SceneObject* object = brick.Get())
            _bricksPosDict[brick] = object->Position();
}

void BrickLine::RestorePositions() const
{
    const engine::SceneObject* row = _transform.Get();
    if (!row)
        return;
    for (const engine::Handle<engine::SceneObject>& brick : row->Children()) {
        engine::SceneObject* object = brick.Get();
        const auto recorded = _bricksPosDict.find(brick);
        if (object && recorded != _bricksPosDict.end())
            object->SetPosition(recorded->second);
    }
}
