#include "engine/Asset.h"

namespace engine {

QUOR_REGISTER(Asset) {}

} // namespace engine
