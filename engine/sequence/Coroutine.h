#pragma once

// The one place that includes the coroutine library, so every sequence builds with a standard library that
// only has it under its older experimental name (libc++ 13, the browser build's) as with a current one.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace Engine::detail {

// Resumes a coroutine through a call the compiler cannot see into. A resume that an await_suspend makes
// inline becomes a tail call, which WebAssembly without its tail-call feature cannot compile.
void Resume(std::coroutine_handle<> handle);

}  // namespace Engine::detail
