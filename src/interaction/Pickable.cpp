#include "interaction/Pickable.h"

namespace Quor::Framework {

QUOR_REGISTER(Pickable) {}

void Pickable::Awake() { OnCreated(); }

void Pickable::OnCreated() { _cachedTransform = Owner(); }

} // namespace Quor::Framework
