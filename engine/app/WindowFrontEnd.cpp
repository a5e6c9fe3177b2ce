#include "engine/app/WindowFrontEnd.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/app/Runtime.h"
#include "engine/app/SdlEventTranslator.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SdlDeleter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Screen.h"

namespace Engine {
namespace {

constexpr int defaultFrameRate = 60;

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Initialises SDL's video for as long as it lives.
class VideoSession {
public:
    VideoSession() {
        // Fingers come as finger events already; a mouse must not be made into a finger too.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~VideoSession() {
        if (ok_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Pause and resume as the application sees them: once each way, whatever mix of window events caused them.
class PauseState {
public:
    explicit PauseState(Runtime& runtime) : runtime_(runtime) {}
    void Set(bool paused) {
        if (paused != paused_) {
            paused_ = paused;
            runtime_.Pause(paused);
        }
    }
    bool Paused() const { return paused_; }

private:
    Runtime& runtime_;
    bool paused_ = false;
};

}  // namespace

bool WindowFrontEnd::DisplayAvailable() {
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) {
        return false;
    }
    VideoSession video;
    if (!video.Ok()) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver != nullptr ? driver : "";
    return name != "dummy" && name != "offscreen";
}

Result<void> WindowFrontEnd::Run(Runtime& runtime, const WindowOptions& options) {
    VideoSession video;
    if (!video.Ok()) {
        return Error{std::string("No window can be opened: ") + SDL_GetError()};
    }
    SdlOwner<SDL_Window> window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                 SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        return Error{std::string("The window cannot be opened: ") + SDL_GetError()};
    }
    auto created = SdlRenderer::Create(window.get());
    if (!created) {
        return created.Failure();
    }
    SdlRenderer& renderer = *created.Value();
    SdlEventTranslator translator(runtime.Pointer());
    PauseState pause(runtime);
    DrawList list;
    bool minimised = false;

    auto fitWindow = [&] {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.get(), &width, &height);
        translator.SetWindowSize(width, height);
        Screen::SetSize(renderer.OutputSize());
    };
    fitWindow();
    Log::Info("Window {}x{} opened", options.width, options.height);

    double started = runtime.Time().unscaledTime;
    bool running = true;
    while (running) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (event.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    pause.Set(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    pause.Set(false);
                    break;
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                            minimised = true;
                            translator.Cancel();
                            pause.Set(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            translator.Cancel();
                            pause.Set(true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                            minimised = false;
                            pause.Set(false);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            pause.Set(false);
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            fitWindow();
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    translator.Translate(event);
                    break;
            }
        }
        if (options.quitAfterSeconds > 0 &&
            runtime.Time().unscaledTime - started >= options.quitAfterSeconds) {
            running = false;
        }
        runtime.Frame();
        if (!minimised) {
            DrawListBuilder::Build(runtime, list);
            renderer.Draw(list);
            if (!running && !options.capture.empty()) {
                if (auto saved = renderer.SavePng(options.capture); !saved) {
                    Log::Error(saved.ErrorMessage());
                }
            }
            renderer.Present();
        }
        // Pacing belongs to the front end: the engine never waits.
        int frameRate = runtime.TargetFrameRate() > 0 ? runtime.TargetFrameRate() : defaultFrameRate;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        double left = 1.0 / frameRate - spent;
        if (left > 0.001) {
            SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }
    runtime.Quit();
    Log::Info("Window closed");
    return {};
}

}  // namespace Engine
