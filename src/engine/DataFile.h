#pragma once

#include <string>

namespace engine {

// Reads the whole of a regular file. Anything else at the path (a directory, a FIFO, a device) is
// refused without blocking: a FIFO is opened non-blocking and never read. On failure `error` says why,
// without the path: "cannot be read", "is a directory, not a file", "is not a regular file (...)".
bool ReadDataFile(const std::string& path, std::string& text, std::string& error);

} // namespace engine
