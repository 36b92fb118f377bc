/*
 * Trims the heap; the 0 keeps only the minimum free space at its top.
 */
#include "engine/services/Memory.h"

#include "engine/Compat.h"

namespace engine {

void CollectMemory() { malloc_trim(0); }

} // namespace engine
