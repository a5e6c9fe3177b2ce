// The local development server: remote values from a JSON file and analytics batches into SQLite, on
// 127.0.0.1 only, so that the game's whole service loop runs on one machine.
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "tools/devserver/AnalyticsStore.h"
#include "tools/devserver/DevServerRoutes.h"
#include "tools/devserver/RemoteValuesFile.h"

namespace {

constexpr const char* KeyVariable = "NARRATIVE_ANALYTICS_API_KEY";

// The key from the file when one is named, else from the environment; empty when there is none. Trailing
// white space (the file's last line break) is not part of it.
std::string ApiKey(const std::string& keyFile) {
    std::string key;
    if (!keyFile.empty()) {
        std::ifstream file(keyFile);
        std::ostringstream text;
        text << file.rdbuf();
        key = text.str();
    } else if (const char* fromEnvironment = std::getenv(KeyVariable)) {
        key = fromEnvironment;
    }
    key.erase(key.find_last_not_of(" \t\r\n") + 1);
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("narrative-devserver: serves remote values and collects analytics on 127.0.0.1");
    std::string valuesPath;
    std::string databasePath;
    std::string keyFile;
    int port = 8787;
    app.add_option("--values", valuesPath, "JSON file of the remote values, read again when it changes")
        ->required();
    app.add_option("--database", databasePath, "SQLite database the analytics go into (made if absent)")
        ->required();
    app.add_option("--api-key-file", keyFile,
                   std::string("file holding the API key the game sends (default: $") + KeyVariable + ")")
        ->check(CLI::ExistingFile);
    app.add_option("--port", port, "port on 127.0.0.1")->check(CLI::Range(1, 65535));
    CLI11_PARSE(app, argc, argv);

    Engine::Log::SetConsole(Engine::Log::Console::StandardOutput);
    std::string apiKey = ApiKey(keyFile);
    if (apiKey.empty()) {
        Engine::Log::Error("No API key: set {} or pass --api-key-file", KeyVariable);
        return 2;
    }
    auto store = Tools::AnalyticsStore::Open(databasePath);
    if (!store) {
        Engine::Log::Error("Cannot open the analytics database: {}", store.ErrorMessage());
        return 2;
    }
    Tools::RemoteValuesFile values(valuesPath);
    (void)values.Current();  // says at once whether the file is good
    Tools::DevServerRoutes routes({.values = values, .store = *store.Value(), .apiKey = std::move(apiKey)});
    httplib::Server server;
    routes.MountOn(server);
    if (!server.bind_to_port("127.0.0.1", port)) {
        Engine::Log::Error("Cannot listen on 127.0.0.1:{}", port);
        return 2;
    }
    Engine::Log::Info(
        "Serving http://127.0.0.1:{}/remote-config from {} and collecting "
        "http://127.0.0.1:{}/analytics into {}",
        port, valuesPath, port, databasePath);
    return server.listen_after_bind() ? 0 : 1;
}
