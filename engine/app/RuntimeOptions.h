#pragma once

namespace Engine {

class Clock;
class DataFolder;
class SessionContext;
class Settings;
class UrlOpener;
class Vibrator;

struct RuntimeOptions {
    Clock* clock = nullptr;            // required; outlives the runtime
    int workerThreads = 0;             // 0: background jobs run on the main thread between frames
    DataFolder* dataFolder = nullptr;  // where the game keeps its files; outlives the runtime
    const Settings* settings = nullptr;
    // The device services; none given: a vibration and a page to open only reach the log.
    Vibrator* vibrator = nullptr;
    UrlOpener* urlOpener = nullptr;
    // Current while the runtime runs a frame, an application event or its end; outlives the runtime. None:
    // the one current when the runtime is made.
    SessionContext* session = nullptr;
};

}  // namespace Engine
