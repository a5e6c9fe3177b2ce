/*
 * Support shared by the fuzz targets: a loud stop for broken promises, and a quiet session that
 * lasts for the whole process.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"
#include "fuzz/FuzzTargets.h"

namespace Fuzz {

void Broken(std::string_view what) {
    // The explicit length is needed because a string_view may lack a terminating zero.
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void QuietSession() {
    static Engine::SessionContext session;
    // Declared after the session it refers to, so it is destroyed first.
    static Engine::SessionScope running(session);
    Engine::Log::SetConsole(Engine::Log::Console::Off);
}

}  // namespace Fuzz
