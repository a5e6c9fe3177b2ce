/*
 * Resumes a coroutine behind a real call, which `noinline` keeps even under link-time
 * optimisation.
 */
#include "engine/sequence/Coroutine.h"

namespace Engine::detail {

[[gnu::noinline]] void Resume(std::coroutine_handle<> handle) {
    handle.resume();
}

}  // namespace Engine::detail
