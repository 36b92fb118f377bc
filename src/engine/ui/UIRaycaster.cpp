#include "engine/ui/UIRaycaster.h"

namespace engine {

QUOR_REGISTER(UIRaycaster) {}

} // namespace engine
