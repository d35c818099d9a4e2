#pragma once
// Where components live. Each component class has a pool of its own: its components sit side
// by side in a few large chunks, in the order they were made, so a frame that updates every
// component of a class walks memory in order instead of hopping between scattered heap blocks.
// A removed component's place is taken by the next one of its class. Components made with a
// plain `new` (copies, tests) share a pool with the other classes of their size.

#include <cstddef>

namespace engine {
struct ClassInfo;
}

namespace engine::detail {

class ComponentPool;

// A place for a component of `size` bytes in its class's pool.
void* allocateComponent(const ClassInfo& cls, std::size_t size);
// A place in the pool shared by every class of that size.
void* allocateComponent(std::size_t size);
// Gives back a place from either.
void releaseComponent(void* p);

// How many places the pools hold, and how many of them are taken (for tests and benchmarks).
struct PoolCounts {
    std::size_t chunks = 0, places = 0, taken = 0;
};
PoolCounts poolCounts(const ClassInfo& cls);

} // namespace engine::detail
