#include "engine/app/WindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/app/SdlEventTranslator.h"
#include "engine/app/Settings.h"
#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SdlDeleter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Screen.h"

namespace Engine {
namespace {

// Taken while the program's statics are made, before main: what comes before is the loader's millisecond.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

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
          started_(runtime.Time().unscaledTime),
          wakeEvent_(SDL_RegisterEvents(1)) {
        FitWindow();
        // A job finishing on a worker wakes a window that waits for events.
        if (wakeEvent_ != static_cast<Uint32>(-1)) {
            runtime_.Jobs().SetOnCompletionQueued([type = wakeEvent_] {
                SDL_Event wake{};
                wake.type = type;
                SDL_PushEvent(&wake);
            });
        }
    }

    ~WindowFrames() { runtime_.Jobs().SetOnCompletionQueued({}); }
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    // False once the window is to close; the last frame has then been drawn (and captured). It never
    // waits: a frame the same as the one on screen is neither drawn nor presented.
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
        moved_ = false;
        if (!minimised_) {
            moved_ = DrawListBuilder::Build(runtime_, list_);
            const bool capture = !running_ && !options_.capture.empty();
            if (moved_ || stale_ || capture) {
                renderer_.Draw(list_);
                if (capture) {
                    captured_ = renderer_.SavePng(options_.capture);
                }
                renderer_.Present();
                stale_ = false;
                LogFirstFrame();
            }
        }
        return running_;
    }

    // Whether the last Step showed something new: something may be moving, so the next frame comes at the
    // target rate even when nothing asked for it.
    bool Moved() const { return moved_; }

    const Result<void>& Captured() const { return captured_; }
    // The next Step is the last: it draws (and captures) its frame and returns false.
    void Close() { running_ = false; }

private:
    void LogFirstFrame() {
        if (!firstFramePresented_) {
            firstFramePresented_ = true;
            Log::Info("First frame after {:.1f} ms", std::chrono::duration<double, std::milli>(
                                                         std::chrono::steady_clock::now() - processStart)
                                                         .count());
        }
    }

    void FitWindow() {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(&window_, &width, &height);
        translator_.SetWindowSize(width, height);
        Screen::SetSize(renderer_.OutputSize());
        stale_ = true;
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
                stale_ = true;
                pause_.Set(false);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                stale_ = true;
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
    Uint32 wakeEvent_;
    bool minimised_ = false;
    bool running_ = true;
    bool firstFramePresented_ = false;
    bool moved_ = false;
    // What is on screen is not the draw list's (the window was resized, uncovered or shown again).
    bool stale_ = true;
    Result<void> captured_;
};

#ifndef __EMSCRIPTEN__
constexpr int defaultFrameRate = 60;

// Pacing belongs to the front end: the engine never waits. While something moves, frames come at the target
// rate; otherwise the window sleeps until an event comes or the runtime's next wake is due, and at most a
// quarter of a second, the longest frame the real clock counts in full, so game time keeps up with real
// time.
void WaitForNextFrame(Runtime& runtime, const WindowFrames& frames, Uint64 frameStart) {
    constexpr double longestWait = 0.25;
    int frameRate = runtime.TargetFrameRate() > 0 ? runtime.TargetFrameRate() : defaultFrameRate;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    std::optional<double> wake = frames.Moved() ? 0.0 : runtime.NextWake();
    double frame = 1.0 / frameRate;
    double left = frame - spent;
    if (wake && *wake <= frame) {
        if (left > 0.001) {
            SDL_Delay(static_cast<Uint32>(left * 1000));
        }
        return;
    }
    double until = std::min(wake.value_or(longestWait), longestWait) - spent;
    if (until > 0.001) {
        (void)SDL_WaitEventTimeout(nullptr, static_cast<int>(until * 1000));
    }
}
#endif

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
    std::function<bool()> afterFrame;
};

void BrowserFrame(void* data) {
    auto* browser = static_cast<BrowserWindow*>(data);
    if (!browser->frames->Step()) {
        emscripten_cancel_main_loop();
        Closed(browser->runtime);
        delete browser;
        return;
    }
    if (browser->afterFrame && !browser->afterFrame()) {
        browser->frames->Close();
    }
}
#endif

}  // namespace

Result<void> WindowFrontEnd::DisplayReady() {
    if (NamedDisplay().empty()) {
        return Error{"No display is named: DISPLAY and WAYLAND_DISPLAY are not set"};
    }
    VideoSession video;
    Result<void> ready = video.Ready();
    if (ready) {
        // Left on for the window that follows: starting SDL's video again once it has stopped costs 30 ms
        // under X11, as long as the rest of the start.
        SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    return ready;
}

Result<void> WindowFrontEnd::Run(Runtime& runtime, const WindowOptions& options,
                                 const std::function<bool()>& afterFrame) {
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
    const Settings& settings = runtime.GetSettings();
#ifdef __EMSCRIPTEN__
    // A page always has WebGL, the phone's GPU; the setting is for a desktop whose only driver is software.
    const bool software = false;
#else
    const bool software = settings.Get(Settings::windowRendererSetting) == "software";
#endif
    auto created = SdlRenderer::Create(window.get(),
                                       {.pictureBudget = settings.PictureCacheBytes(), .software = software});
    if (!created) {
        return created.Failure();
    }
    Log::Info("Window {}x{} opened", options.width, options.height);
#ifdef __EMSCRIPTEN__
    auto* browser =
        new BrowserWindow{runtime, options,   std::move(video), std::move(window), std::move(created).Value(),
                          nullptr, afterFrame};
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
        if (afterFrame && !afterFrame()) {
            frames.Close();
        }
        WaitForNextFrame(runtime, frames, frameStart);
    }
    Closed(runtime);
    return frames.Captured();
#endif
}

}  // namespace Engine
