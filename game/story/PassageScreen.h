#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/sequence/Task.h"

namespace Game {

class NewMainViewController;

// The steps that put the controller's `level` on the screen: its text, its speaker, its choice lists and its
// pictures.
class PassageScreen {
public:
    // The text with its placeholders filled; a malformed placeholder or one without a value is logged with
    // the passage's name and shown as written.
    static void SetMainText(NewMainViewController& controller);
    // "speaking_character" as it is, else the name of the "character" key, else "...".
    static void SetNameText(NewMainViewController& controller);
    // `key`, or the passage's `own` key when it is empty, replaced by the saved value stored under it when
    // there is one (one level deep); `levelKey` names it in the log line.
    static std::string PictureKey(std::string key, std::optional<std::string_view> own,
                                  std::string_view levelKey);
    // Load the picture (a failed load keeps the previous one, and a failed character load is logged) and wait
    // for the stage to show it; an empty key, or a character that never loaded, changes nothing.
    static Engine::Task<> SettingBackground(NewMainViewController& controller, std::string backgroundKey);
    static Engine::Task<> SettingCharacter(NewMainViewController& controller, std::string characterKey);
};

}  // namespace Game
