#include "engine/services/Memory.h"

#include <malloc.h>

namespace engine {

void CollectMemory() { malloc_trim(0); }

} // namespace engine
