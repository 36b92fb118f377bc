#include "string_table/TextBlock.h"

#include <new>
#include <sys/mman.h>
#include <utility>

namespace Quor::Framework {

TextBlock::TextBlock(std::size_t size) : _size(size)
{
    if (size == 0)
        return;
    void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Where the system has no huge pages to give, the block is faulted in small pages as usual.
    ::madvise(data, size, MADV_HUGEPAGE);
#endif
    _data = static_cast<char*>(data);
}

TextBlock::~TextBlock()
{
    if (_data)
        ::munmap(_data, _size);
}

TextBlock::TextBlock(TextBlock&& other) noexcept
    : _data(std::exchange(other._data, nullptr)), _size(std::exchange(other._size, 0))
{
}

TextBlock& TextBlock::operator=(TextBlock&& other) noexcept
{
    if (this != &other) {
        if (_data)
            ::munmap(_data, _size);
        _data = std::exchange(other._data, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

} // namespace Quor::Framework
