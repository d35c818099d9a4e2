#pragma once
// C++20 coroutines on every toolchain we build with: libstdc++ has <coroutine>, the browser
// build's libc++ 14 only <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
