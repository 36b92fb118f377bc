#include "string_table/MappedFile.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quor::Framework {

MappedFile::MappedFile(const std::string& path)
{
    // Non-blocking, so a FIFO does not hold the open; only a regular file is then read.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        throw std::runtime_error("The file '" + path + "' cannot be opened for reading.");
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        throw std::runtime_error("The file '" + path + "' cannot be opened for reading: it is not a regular file.");
    }
    _size = static_cast<std::size_t>(status.st_size);
    if (_size > 0) {
        // Read ahead whole: the table is read from its start to its end at once.
        void* data = ::mmap(nullptr, _size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
        if (data == MAP_FAILED) {
            ::close(file);
            throw std::runtime_error("The file '" + path + "' cannot be mapped into memory.");
        }
        _data = data;
    }
    ::close(file);
}

MappedFile::~MappedFile()
{
    if (_data)
        ::munmap(_data, _size);
}

} // namespace Quor::Framework
