/*
 * Builds the default instance and the crash reporter from one set of options, and answers the
 * dependency check from the form of the remote-configuration address alone, without contacting it.
 */
#include "engine/services/AppServices.h"

#include <cassert>
#include <string_view>

#include "engine/base/JobQueue.h"

namespace Engine {
namespace {

// Runs while options_ is initialised, before the pointers are dereferenced for the other members.
// This relies on options_ being declared first; the assert itself is gone in builds with NDEBUG.
AppServicesOptions Checked(AppServicesOptions options) {
    assert(options.jobs != nullptr && options.files != nullptr && options.transport != nullptr &&
           "the app services need a job queue, a file layer and a transport");
    return options;
}

}  // namespace

AppServices::AppServices(AppServicesOptions options)
    : options_(Checked(std::move(options))),
      defaultInstance_(defaultInstanceName,
                       RemoteConfigClient({.jobs = options_.jobs,
                                           .transport = options_.transport,
                                           .files = options_.files,
                                           .url = options_.remoteConfigUrl,
                                           .timeout = options_.fetchTimeout,
                                           .storePath = options_.activatedValuesPath}),
                       InstallationService(*options_.jobs, *options_.files, options_.installationTokenPath)),
      crashes_(*options_.files, options_.crashReportPath) {}

AsyncOperation<DependencyStatus> AppServices::CheckAndFixDependenciesAsync() {
    AsyncOperation<DependencyStatus> operation;
    // The address is copied into the job, so the job never reads this object from another thread.
    options_.jobs->Post([operation, url = options_.remoteConfigUrl]() -> JobQueue::Completion {
        DependencyStatus status = url.empty() ? DependencyStatus::UnavailableMissing
                                  : std::string_view(url).starts_with("http://")
                                      ? DependencyStatus::Available
                                      : DependencyStatus::UnavailableInvalid;
        return [operation, status]() mutable { operation.Complete(status); };
    });
    return operation;
}

}  // namespace Engine
