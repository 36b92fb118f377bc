/*
 * Reads a file in one go through POSIX calls: open, check the kind on the descriptor, then read
 * until the end. Once the file is open, every path leads to the single close, with `read` carrying
 * the result.
 */
#include "engine/DataFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string KindError(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? "is a directory, not a file" : "is not a regular file (a FIFO or a device?)";
}

} // namespace

bool ReadDataFile(const std::string& path, std::string& text, std::string& error)
{
    // Non-blocking, so opening a FIFO returns at once; the file kind is then checked on the open file.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = "cannot be read";
        return false;
    }
    struct stat info {};
    bool read = ::fstat(descriptor, &info) == 0;
    if (!read)
        error = "cannot be read";
    else if (!S_ISREG(info.st_mode)) {
        error = KindError(info);
        read = false;
    }
    if (read) {
        // Cleared only once the file is known to be regular, so a refusal leaves the caller's text
        // alone. A read that fails midway leaves the part already read.
        text.clear();
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
            if (count == 0)
                break;
            if (count < 0) {
                // A signal interrupted the call before any bytes arrived, so it is simply tried
                // again.
                if (errno == EINTR)
                    continue;
                error = "cannot be read";
                read = false;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(count));
        }
    }
    ::close(descriptor);
    return read;
}

} // namespace engine
