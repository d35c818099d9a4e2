#pragma once
// Timed routines: coroutines that wait in scaled game time.
//
//     engine::Routine GamemangerScript::GameOver() {
//         co_await engine::waitForSeconds(2);
//         gameoverPanel->setActive(true);
//     }
//
// A routine is started on a component (`startRoutine`) and belongs to it, whichever
// component's function it runs; it ends when that component is removed. Waits count game
// time, so a frozen game (time scale 0) holds every routine where it waits.

#include <engine/core/Coroutine.h>

#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        double wakeTime = 0;     // game time at which the current wait is over
        long long waitFrame = 0; // the frame in which the routine last waited
        bool running = false;    // resumed and not suspended yet
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // A routine does nothing until it is started.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, nullptr); }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle{};
};

// co_await waitForSeconds(s): resume once s seconds of game time have passed.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitForSeconds waitForSeconds(float seconds) {
    return {seconds};
}

// co_await nextFrame(): resume in the next frame.
inline WaitForSeconds nextFrame() {
    return {0.0f};
}

} // namespace engine
