/*
 * Two services that append what they are asked to do to public vectors, in call order, so a test
 * can compare the lists afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"
#include "engine/services/Vibrator.h"

namespace Testing {

struct Vibration {
    int milliseconds = 0;
    int amplitude = 0;
    // Compares both fields, which lets whole vectors of vibrations be compared.
    bool operator==(const Vibration&) const = default;
};

class RecordingVibrator final : public Engine::Vibrator {
public:
    void Vibrate(int milliseconds, int amplitude) override {
        vibrations.push_back({milliseconds, amplitude});
    }
    std::vector<Vibration> vibrations;
};

// Records the addresses that pass the opener's own check.
class RecordingUrlOpener final : public Engine::UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    Engine::Result<void> OpenWebAddress(const std::string& url) override {
        opened.push_back(url);
        // An empty result means success, so the caller carries on as if the address had opened.
        return {};
    }
};

}  // namespace Testing
