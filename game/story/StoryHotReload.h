#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/Label.h"

namespace Game {

class NewMainViewController;

// Reads the story document again when its file changes while the game runs, with the setting "hot_reload"
// on (the window sets it): the passage on screen is shown again from the new text, the player's values kept,
// and what the lint finds, or why the text does not parse, shows over the game instead of stopping it.
class StoryHotReload : public Engine::Component {
public:
    static constexpr std::string_view setting = "hot_reload";
    static constexpr double checkSeconds = 1;  // real time between looks at the file
    static constexpr std::size_t shownFindings = 6;

    // Shown only while there is something to say, with the words in `findings`.
    Engine::Ref<Engine::Object> overlay;
    Engine::Ref<Engine::Label> findings;

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Update(const Engine::FrameTime& time) override;

private:
    struct Stamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> StampOf(const std::filesystem::path& file);
    void Reload(NewMainViewController& story, const std::filesystem::path& file);
    void Show(const std::vector<std::string>& lines);

    double sinceCheck_ = 0;
    std::optional<Stamp> seen_;
};

}  // namespace Game
