#include "engine/app/WindowFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using Testing::MouseButton;

// Puts events into the window's queue on chosen frames, as the system would.
class EventScript : public Engine::Component {
public:
    std::map<int, std::vector<SDL_Event>> events;

protected:
    void Update(const Engine::FrameTime& /*time*/) override {
        for (SDL_Event& event : events[++frame_]) {
            SDL_PushEvent(&event);
        }
        // It counts frames, so it asks for each one, or a window with nothing to do would sleep between them.
        if (!events.empty() && frame_ < events.rbegin()->first) {
            Context().WakeWithin(0);
        }
    }

private:
    int frame_ = 0;
};

class ApplicationEvents : public Engine::Component {
public:
    std::vector<bool> pauses;
    int quits = 0;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// Sets an environment variable for the test's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class WindowFrontEndTest : public Testing::RuntimeFixture {};

// A real X window on a virtual display: a red screen with a blue button in the middle. The system's events
// arrive as a player's would: a click, leaving and coming back, minimising and restoring, closing.
TEST_F(WindowFrontEndTest, PlaysInAWindowWithClicksPauseResumeAndQuit) {
    Testing::VirtualDisplay display;
    if (!display.Running()) {
        GTEST_SKIP() << display.Problem();
    }
#if defined(__SANITIZE_ADDRESS__)
    // The desktop libraries (D-Bus and modules they unload) keep a little memory for the life of the
    // process; what they allocate while the window lives is not ours to free.
    __lsan::ScopedDisabler desktopLibraries;
#endif
    ScopedEnvironment displayName("DISPLAY", display.Name());
    ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
    ScopedEnvironment renderer("SDL_RENDER_DRIVER", "software");

    int clicks = 0;
    ApplicationEvents* application = nullptr;
    Build("Window", [&](Engine::Scene& scene) {
        Engine::Object& background = scene.CreateObject("Background");
        background.Rect().Stretch();
        background.AddComponent<Engine::Image>().color = {1, 0, 0, 1};
        application = &background.AddComponent<ApplicationEvents>();
        auto& script = background.AddComponent<EventScript>();
        script.events = {
            {3, {MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480)}},
            {4, {MouseButton(SDL_MOUSEBUTTONUP, 270, 480)}},
            {6, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
            {8, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
            {10, {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
            {12, {WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
            {15, {SDL_Event{.type = SDL_QUIT}}},
        };
        Engine::Object& button = scene.CreateObject("Button");
        button.Rect().sizeDelta = {200, 200};
        button.AddComponent<Engine::Image>().color = {0, 0, 1, 1};
        button.AddComponent<Engine::Button>().onClick.AddListener([&] { ++clicks; });
    });
    // No pacing: frames follow each other at once, and the manual clock keeps time.
    Runtime().SetTargetFrameRate(1'000'000);
    auto capture = dataFolder_.Path() / "window.png";
    auto played = Engine::WindowFrontEnd::Run(Runtime(), {.quitAfterSeconds = 5, .capture = capture});
    ASSERT_TRUE(played) << played.ErrorMessage();

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(application->pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(application->quits, 1);
    EXPECT_LT(Runtime().Time().unscaledTime, 1.0);  // closed by the quit event, not by the time limit
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "Window 540x960 opened"));

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(IMG_Load(capture.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    auto pixel = [&](int x, int y) {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * shot->format->BytesPerPixel,
                    shot->format->BytesPerPixel);
        SDL_Color color{};
        SDL_GetRGB(value, shot->format, &color.r, &color.g, &color.b);
        return color;
    };
    EXPECT_EQ(pixel(10, 10).r, 255);
    EXPECT_EQ(pixel(270, 480).b, 255);
    EXPECT_EQ(pixel(270, 480).r, 0);
}

}  // namespace
