/*
 * Gives the input to the remote config client as its stored activation file and asks for two
 * values, so that the file is read and parsed. The transport answers without a network.
 */
#include "engine/base/JobQueue.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/RemoteConfigClient.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/MemoryFileSystem.h"

namespace Fuzz {
namespace {

class NoNetwork final : public Engine::HttpTransport {
public:
    Engine::HttpResponse Send(const Engine::HttpRequest&) override {
        // A request ends at once as unanswered, so no run waits for a server.
        return Engine::HttpResponse::NoAnswer("none");
    }
};

}  // namespace

// The activation kept by an earlier run, read at the first value asked for.
void RemoteConfigStore(std::span<const std::uint8_t> bytes) {
    // The client is given the addresses of the files, jobs and transport, so they are declared
    // before it and outlive it.
    MemoryFileSystem files;
    files.files.emplace("activation.json", std::string(Text(bytes)));
    Engine::JobQueue jobs(0);
    NoNetwork transport;
    Engine::RemoteConfigClient client(
        {.jobs = &jobs, .transport = &transport, .files = &files, .url = {}, .storePath = "activation.json"});
    (void)client.GetValue("story_version").StringValue();
    (void)client.GetValue("select_character").StringValue();
}

}  // namespace Fuzz
