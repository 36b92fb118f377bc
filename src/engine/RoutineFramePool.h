#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

// Where the frames of routines live: blocks of one size per class, carved one after another from large
// slabs and reused last freed first. Routines started one after another so sit side by side, and a pass
// that resumes them in start order reads memory in order rather than wherever the heap put each frame
// (which, between the other allocations of a scene, costs about as much as the rest of a resume).
// Main thread only, like routines; slabs are kept for the rest of the run. Under AddressSanitizer a free block is poisoned, so a frame used after it was
// destroyed is still reported.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size)
    {
        if (size > LargestBlock)
            return ::operator new(size);
        return Instance().Take(ClassOf(size));
    }

    static void Free(void* frame, std::size_t size)
    {
        if (size > LargestBlock) {
            ::operator delete(frame);
            return;
        }
        Instance().Give(ClassOf(size), frame);
    }

private:
    static constexpr std::size_t Granularity = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr std::size_t LargestBlock = 1024;
    static constexpr std::size_t BlocksPerSlab = 128;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        std::byte* unused = nullptr;
        std::byte* end = nullptr;
    };

    static std::size_t ClassOf(std::size_t size) { return (size + Granularity - 1) / Granularity; }

    // Never destroyed: a frame may outlive any static, e.g. in a world destroyed at exit.
    static RoutineFramePool& Instance()
    {
        static RoutineFramePool& pool = *new RoutineFramePool;
        return pool;
    }

    static void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size)
    {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(block, size);
#endif
    }

    static void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size)
    {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
    }

    void* Take(std::size_t sizeClass)
    {
        SizeClass& blocks = _classes[sizeClass];
        const std::size_t size = sizeClass * Granularity;
        if (FreeBlock* block = blocks.free) {
            Unpoison(block, size);
            blocks.free = block->next;
            return block;
        }
        if (blocks.unused == blocks.end) {
            _slabs.push_back(std::make_unique<std::byte[]>(size * BlocksPerSlab));
            blocks.unused = _slabs.back().get();
            blocks.end = blocks.unused + size * BlocksPerSlab;
            Poison(blocks.unused, size * BlocksPerSlab);
        }
        void* block = blocks.unused;
        blocks.unused += size;
        Unpoison(block, size);
        return block;
    }

    void Give(std::size_t sizeClass, void* frame)
    {
        SizeClass& blocks = _classes[sizeClass];
        FreeBlock* block = ::new (frame) FreeBlock{blocks.free};
        blocks.free = block;
        Poison(block, sizeClass * Granularity);
    }

    std::array<SizeClass, LargestBlock / Granularity + 1> _classes;
    std::vector<std::unique_ptr<std::byte[]>> _slabs;
};

} // namespace engine
