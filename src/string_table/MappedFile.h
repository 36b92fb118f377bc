#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Quor::Framework {

// A file's bytes, mapped read-only into memory rather than read through a stream, so a large table
// is neither copied nor read in chunks. An empty file maps to no bytes.
class MappedFile {
public:
    // Throws std::runtime_error naming the path when the file cannot be opened or mapped.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {static_cast<const char*>(_data), _size}; }

private:
    void* _data = nullptr;
    std::size_t _size = 0;
};

} // namespace Quor::Framework
