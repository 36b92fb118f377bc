/*
 * Works out an oriented box from the size and the object's transform on each request, so a new
 * size or a move needs no rebuild. An unusable size becomes a unit box in Awake, while SetSize
 * refuses it and keeps the old one.
 */
#include "engine/physics/BoxCollider3D.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsText.h"

namespace engine {

QUOR_REGISTER(BoxCollider3D)
{
    type.Field("size", &BoxCollider3D::_size);
    type.Method("Size", &BoxCollider3D::Size).Method("SetSize", &BoxCollider3D::SetSize);
}

namespace {
// Zero is allowed here and gives a flat box. NaN fails the comparisons, infinity the finite tests.
bool SoundSize(Vector3 size)
{
    return size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f && std::isfinite(size.x) && std::isfinite(size.y) &&
           std::isfinite(size.z);
}
} // namespace

void BoxCollider3D::Awake()
{
    if (!SoundSize(_size)) {
        Log::Error(physics_text::PlaceOf(*this) + ": size " + physics_text::Text(_size) +
                   " must be finite and 0 or more on each axis; using (1, 1, 1)");
        _size = {1.0f, 1.0f, 1.0f};
    }
}

void BoxCollider3D::SetSize(Vector3 size)
{
    if (!SoundSize(size)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetSize" + physics_text::Text(size) +
                   ": the size must be finite and 0 or more on each axis; it stays " + physics_text::Text(_size));
        return;
    }
    _size = size;
}

Volume3D BoxCollider3D::WorldVolume() const
{
    const SceneObject& object = GetSceneObject();
    const Quaternion rotation = object.Rotation();
    const Vector3 scale = object.LossyScale();
    Volume3D volume;
    volume.center = object.TransformPoint(Center());
    // The axes carry rotation only and stay unit length; scale goes into the half sizes.
    volume.axes[0] = rotation.Rotate({1.0f, 0.0f, 0.0f});
    volume.axes[1] = rotation.Rotate({0.0f, 1.0f, 0.0f});
    volume.axes[2] = rotation.Rotate({0.0f, 0.0f, 1.0f});
    // The absolute value keeps mirrored objects positive: size 2 at scale -3 gives half size 3.
    volume.halfSize = {std::fabs(_size.x * scale.x) * 0.5f, std::fabs(_size.y * scale.y) * 0.5f,
                       std::fabs(_size.z * scale.z) * 0.5f};
    return volume;
}

} // namespace engine
