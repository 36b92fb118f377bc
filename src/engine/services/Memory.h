#pragma once

namespace engine {

// The platform's memory collection. C++ frees memory when its owner lets go, so there is nothing to
// collect: this hands the heap's free pages back to the system (glibc's malloc_trim), which is what a
// game asks for between chapters.
void CollectMemory();

} // namespace engine
