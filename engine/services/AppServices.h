#pragma once

#include "engine/sequence/AsyncOperation.h"
#include "engine/services/AppInstance.h"
#include "engine/services/AppServicesOptions.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/DependencyStatus.h"

namespace Engine {

// The app-services core: checks what its services need, and holds the default app instance (remote
// configuration and the installation) and the crash reporter.
class AppServices {
public:
    static constexpr const char* defaultInstanceName = "default";

    explicit AppServices(AppServicesOptions options);

    // Whether the services have what they need: an http address for the remote values (nothing missing can
    // be fixed from here). Completes on the main thread, at the job queue's next pump.
    AsyncOperation<DependencyStatus> CheckAndFixDependenciesAsync();
    AppInstance& DefaultInstance() { return defaultInstance_; }
    CrashReporter& Crashes() { return crashes_; }

private:
    AppServicesOptions options_;
    AppInstance defaultInstance_;
    CrashReporter crashes_;
};

}  // namespace Engine
