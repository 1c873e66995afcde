#include "engine/scene/Routine.h"

#include <array>
#include <new>
#include <vector>

namespace floorbound {

namespace {

// Frames are grouped in sizes rounded up to a step; larger ones go to the heap each time.
constexpr std::size_t frameSizeStep = 64;
constexpr std::size_t pooledFrameSizes = 32;

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every frame is the heap's own, so that a use after free is still caught.
constexpr bool poolFrames = false;
#else
constexpr bool poolFrames = true;
#endif

// Freed frames, by size class. Kept for the thread's life: their number is the most routines of
// that size that were ever alive at once.
// Once the thread's lists are gone (routines freed by destructors that run after them), frames go
// straight back to the heap.
thread_local bool frameListsGone = false;

struct FrameLists {
    std::array<std::vector<void*>, pooledFrameSizes> free;
    ~FrameLists() {
        frameListsGone = true;
        for (std::vector<void*>& list : free) {
            for (void* frame : list) {
                ::operator delete(frame);
            }
        }
    }
};

thread_local FrameLists frameLists;

std::size_t SizeClass(std::size_t size) {
    return (size + frameSizeStep - 1) / frameSizeStep;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (!poolFrames || sizeClass >= pooledFrameSizes || frameListsGone) {
        return ::operator new(size);
    }
    std::vector<void*>& list = frameLists.free[sizeClass];
    if (list.empty()) {
        return ::operator new(sizeClass* frameSizeStep);
    }
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (!poolFrames || sizeClass >= pooledFrameSizes || frameListsGone) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& list = frameLists.free[sizeClass];
    try {
        list.push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
    }
}

} // namespace floorbound
