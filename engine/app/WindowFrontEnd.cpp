#include "engine/app/WindowFrontEnd.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <memory>
#include <string>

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

// The display that SDL's video would open: X11's, else Wayland's; empty when neither is named.
std::string NamedDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

// Initialises SDL's video for as long as it lives.
class VideoSession {
public:
    VideoSession() {
        // Fingers come as finger events already; a mouse must not be made into a finger too.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok_) {
            problem_ = SDL_GetError();
        }
    }
    ~VideoSession() {
        if (ok_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    // SDL falls back to drivers that show nothing when the display cannot be opened.
    Result<void> Ready() const {
        const char* driver = ok_ ? SDL_GetCurrentVideoDriver() : nullptr;
        std::string name = driver != nullptr ? driver : "";
        if (ok_ && name != "dummy" && name != "offscreen") {
            return {};
        }
        return Error{
            "The display \"" + NamedDisplay() + "\" cannot be opened" +
            (ok_ ? " (SDL's video driver is \"" + name + "\", which shows nothing)" : ": " + problem_)};
    }

private:
    bool ok_ = false;
    std::string problem_;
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

// One window's frames. Step() runs one frame: the events that came, the runtime's frame, the drawing. It is
// kept apart from the pacing so that a host with a frame callback of its own can drive the same frames.
class WindowFrames {
public:
    WindowFrames(Runtime& runtime, const WindowOptions& options, SDL_Window& window, SdlRenderer& renderer)
        : runtime_(runtime),
          options_(options),
          window_(window),
          renderer_(renderer),
          translator_(runtime.Pointer()),
          pause_(runtime),
          started_(runtime.Time().unscaledTime) {
        FitWindow();
    }

    // False once the window is to close; the last frame has then been drawn (and captured).
    bool Step() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            Handle(event);
        }
        if (options_.quitAfterSeconds > 0 &&
            runtime_.Time().unscaledTime - started_ >= options_.quitAfterSeconds) {
            running_ = false;
        }
        runtime_.Frame();
        if (!minimised_) {
            DrawListBuilder::Build(runtime_, list_);
            renderer_.Draw(list_);
            if (!running_ && !options_.capture.empty()) {
                captured_ = renderer_.SavePng(options_.capture);
            }
            renderer_.Present();
        }
        return running_;
    }

    const Result<void>& Captured() const { return captured_; }

private:
    void FitWindow() {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(&window_, &width, &height);
        translator_.SetWindowSize(width, height);
        Screen::SetSize(renderer_.OutputSize());
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pause_.Set(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pause_.Set(false);
                break;
            case SDL_WINDOWEVENT:
                HandleWindow(event.window.event);
                break;
            default:
                translator_.Translate(event);
                break;
        }
    }

    void HandleWindow(Uint8 windowEvent) {
        switch (windowEvent) {
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised_ = true;
                translator_.Cancel();
                pause_.Set(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                translator_.Cancel();
                pause_.Set(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                pause_.Set(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                pause_.Set(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                FitWindow();
                break;
            default:
                break;
        }
    }

    Runtime& runtime_;
    const WindowOptions& options_;
    SDL_Window& window_;
    SdlRenderer& renderer_;
    SdlEventTranslator translator_;
    PauseState pause_;
    DrawList list_;
    double started_;
    bool minimised_ = false;
    bool running_ = true;
    Result<void> captured_;
};

// Pacing belongs to the front end: the engine never waits.
void WaitForNextFrame(const Runtime& runtime, Uint64 frameStart) {
    int frameRate = runtime.TargetFrameRate() > 0 ? runtime.TargetFrameRate() : defaultFrameRate;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    double left = 1.0 / frameRate - spent;
    if (left > 0.001) {
        SDL_Delay(static_cast<Uint32>(left * 1000));
    }
}

void Closed(Runtime& runtime) {
    runtime.Quit();
    Log::Info("Window closed");
}

#ifdef __EMSCRIPTEN__
// In the browser the page's frame callback drives the frames, so the window and all it needs live on the
// heap, beyond Run, until the frames end.
struct BrowserWindow {
    Runtime& runtime;
    WindowOptions options;
    std::unique_ptr<VideoSession> video;
    SdlOwner<SDL_Window> window;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<WindowFrames> frames;
};

void BrowserFrame(void* data) {
    auto* browser = static_cast<BrowserWindow*>(data);
    if (!browser->frames->Step()) {
        emscripten_cancel_main_loop();
        Closed(browser->runtime);
        delete browser;
    }
}
#endif

}  // namespace

Result<void> WindowFrontEnd::DisplayReady() {
    if (NamedDisplay().empty()) {
        return Error{"No display is named: DISPLAY and WAYLAND_DISPLAY are not set"};
    }
    return VideoSession().Ready();
}

Result<void> WindowFrontEnd::Run(Runtime& runtime, const WindowOptions& options) {
#ifndef __EMSCRIPTEN__
    // A page's canvas needs no display.
    if (NamedDisplay().empty()) {
        return DisplayReady();
    }
#endif
    auto video = std::make_unique<VideoSession>();
    if (auto ready = video->Ready(); !ready) {
        return ready;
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
    Log::Info("Window {}x{} opened", options.width, options.height);
#ifdef __EMSCRIPTEN__
    auto* browser = new BrowserWindow{
        runtime, options, std::move(video), std::move(window), std::move(created).Value(), nullptr};
    browser->frames =
        std::make_unique<WindowFrames>(runtime, browser->options, *browser->window, *browser->renderer);
    // 0: at the browser's own frame rate, from its animation frame callback. Run returns at once.
    emscripten_set_main_loop_arg(BrowserFrame, browser, 0, 0);
    return {};
#else
    WindowFrames frames(runtime, options, *window, *created.Value());
    for (;;) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!frames.Step()) {
            break;
        }
        WaitForNextFrame(runtime, frameStart);
    }
    Closed(runtime);
    return frames.Captured();
#endif
}

}  // namespace Engine
