#include <engine/core/ClassInfo.h>
#include <engine/core/detail/ComponentPool.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

// Under the address sanitizer a place is poisoned while no component holds it, so a component
// used after its removal is caught as it would be on the heap.
#if defined(__SANITIZE_ADDRESS__)
#define BUSLINE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUSLINE_POOL_ASAN 1
#endif
#endif
#ifdef BUSLINE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define BUSLINE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BUSLINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BUSLINE_POISON(p, n) ((void)(p), (void)(n))
#define BUSLINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

namespace {

// Places are this far apart at least, and chunks start on a cache line.
constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kChunkAlign = 64;
// A class's first chunk holds a few components; each further one twice as many as the last, up
// to about this many bytes, so a class with one component costs little and one with thousands
// lives in a few large runs.
constexpr std::size_t kFirstPlaces = 16;
constexpr std::size_t kLargestChunk = 256 * 1024;

} // namespace

// A run of places of one pool. Outside the unnamed namespace, as the pool that holds its chunks
// is not in it either.
struct PoolChunk {
    ComponentPool* pool;
    char* begin;
    std::size_t places;
    std::size_t used = 0;                 // places handed out at least once, from the front
    std::size_t taken = 0;                // places holding a component now
    std::vector<std::uint32_t> free = {}; // places given back, the latest last
};

class ComponentPool {
public:
    explicit ComponentPool(std::size_t size) : m_stride((size + kAlign - 1) / kAlign * kAlign) {}

    void* allocate();
    void release(PoolChunk& c, void* p);
    PoolCounts counts() const;

private:
    PoolChunk& grow();

    std::size_t m_stride;
    std::vector<PoolChunk*> m_chunks; // in the order they were made
};

namespace {

// Every chunk of every pool by address, to find a place's chunk when it is given back.
struct Registry {
    std::mutex lock;
    std::map<const char*, PoolChunk*> chunks;
    std::map<std::size_t, ComponentPool*> bySize;
};

Registry& registry() {
    // Never destroyed: components in static storage may go after everything else.
    static Registry* r = new Registry;
    return *r;
}

} // namespace

PoolChunk& ComponentPool::grow() {
    std::size_t places = kFirstPlaces;
    if (!m_chunks.empty())
        places = std::max(places, std::min(m_chunks.back()->places * 2,
                                           std::max<std::size_t>(1, kLargestChunk / m_stride)));
    auto* c = new PoolChunk{
        this, static_cast<char*>(::operator new(places* m_stride, std::align_val_t(kChunkAlign))),
        places};
    m_chunks.push_back(c);
    registry().chunks.emplace(c->begin, c);
    return *c;
}

void* ComponentPool::allocate() {
    // The earliest chunk with room: the pool stays packed at its front.
    PoolChunk* chunk = nullptr;
    for (PoolChunk* c : m_chunks)
        if (!c->free.empty() || c->used < c->places) {
            chunk = c;
            break;
        }
    if (!chunk) chunk = &grow();
    std::size_t place;
    if (!chunk->free.empty()) {
        place = chunk->free.back();
        chunk->free.pop_back();
    } else {
        place = chunk->used++;
    }
    ++chunk->taken;
    char* p = chunk->begin + m_stride * place;
    BUSLINE_UNPOISON(p, m_stride);
    return p;
}

void ComponentPool::release(PoolChunk& c, void* p) {
    --c.taken;
    if (c.taken == 0 && m_chunks.size() > 1) {
        // An empty chunk goes back, unless it is the pool's last one.
        registry().chunks.erase(c.begin);
        std::erase(m_chunks, &c);
        BUSLINE_UNPOISON(c.begin, c.places * m_stride);
        ::operator delete(c.begin, std::align_val_t(kChunkAlign));
        delete &c;
        return;
    }
    BUSLINE_POISON(p, m_stride);
    c.free.push_back(static_cast<std::uint32_t>((static_cast<char*>(p) - c.begin) / m_stride));
}

PoolCounts ComponentPool::counts() const {
    PoolCounts n;
    for (const PoolChunk* c : m_chunks) {
        ++n.chunks;
        n.places += c->places;
        n.taken += c->taken;
    }
    return n;
}

void* allocateComponent(const ClassInfo& cls, std::size_t size) {
    Registry& r = registry();
    std::lock_guard hold(r.lock);
    if (!cls.pool) cls.pool = new ComponentPool(size);
    return cls.pool->allocate();
}

void* allocateComponent(std::size_t size) {
    Registry& r = registry();
    std::lock_guard hold(r.lock);
    ComponentPool*& pool = r.bySize[size];
    if (!pool) pool = new ComponentPool(size);
    return pool->allocate();
}

void releaseComponent(void* p) {
    if (!p) return;
    Registry& r = registry();
    std::lock_guard hold(r.lock);
    auto it = r.chunks.upper_bound(static_cast<const char*>(p));
    --it; // a place always lies in a chunk that starts at or before it
    PoolChunk& c = *it->second;
    c.pool->release(c, p);
}

PoolCounts poolCounts(const ClassInfo& cls) {
    Registry& r = registry();
    std::lock_guard hold(r.lock);
    return cls.pool ? cls.pool->counts() : PoolCounts{};
}

} // namespace engine::detail
