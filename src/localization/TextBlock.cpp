#include "localization/TextBlock.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace Quor::Framework {

namespace {

constexpr std::size_t HugePage = 2u << 20;

} // namespace

TextBlock::TextBlock(std::size_t size) : _size(size)
{
    if (size == 0)
        return;
    if (size < HugePage) {
        void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (data == MAP_FAILED)
            throw std::bad_alloc();
        _data = static_cast<char*>(data);
        return;
    }
    // A large block in huge pages, aligned to them: a few faults of 2 MB instead of one per 4 KB page.
    _size = (size + HugePage - 1) / HugePage * HugePage;
    const std::size_t reserved = _size + HugePage;
    void* data = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    char* start = static_cast<char*>(data);
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + HugePage - 1) / HugePage * HugePage);
    if (aligned > start)
        ::munmap(start, static_cast<std::size_t>(aligned - start));
    if (const std::size_t after = static_cast<std::size_t>(start + reserved - (aligned + _size)); after > 0)
        ::munmap(aligned + _size, after);
    // Only a hint: where huge pages are off, the block works in ordinary pages.
    ::madvise(aligned, _size, MADV_HUGEPAGE);
    _data = aligned;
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
