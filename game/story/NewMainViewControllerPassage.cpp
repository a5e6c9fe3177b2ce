// The steps that put one resolved passage on the screen: its text, its speaker, its choice lists and its
// pictures.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/text/CompositeFormat.h"
#include "game/choices/ISetLink.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PictureKey.h"
#include "game/story/PlaceholderValues.h"

namespace Game {
namespace {

// Shown both when a passage names no speaker and when its character key is not in the table below.
constexpr std::string_view unknownSpeaker = "...";

// Character keys and the names shown on the name plate for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> speakerNames{{
    {"airport_hostess", "Hostess"},
    {"alex", "Alex Vanguard"},
    {"alex_assistant", "Alex's Assistant"},
    {"alex_parker", "Alex Parker"},
    {"alex_parker_sport", "Alex Parker"},
    {"assistant", "Assistant"},
    {"assistant_expensive", "Assistant"},
    {"assistant_medium", "Assistant"},
    {"construction", "Construction"},
    {"construction_expensive", "Construction"},
    {"construction_medium", "Construction"},
    {"designer", "Designer"},
    {"designer_expensive", "Designer"},
    {"designer_medium", "Designer"},
    {"engineer", "Engineer"},
    {"engineer_expensive", "Engineer"},
    {"engineer_medium", "Engineer"},
    {"fund_employee", "Albert"},
    {"judge", "Judge"},
    {"lawyer_expensive", "Lawyer"},
    {"lawyer_medium", "Lawyer"},
    {"prosecutor", "Prosecutor"},
    {"sales", "Sales Manager"},
    {"sales_expensive", "Sales Manager"},
    {"sales_medium", "Sales Manager"},
    {"security", "Security"},
    {"stylist", "Kylie"},
    {"you", "You"},
}};

// The whole key must match, case included: "alex_parker_sport" gives "Alex Parker", while
// "kaily_happy" has no row and gives "...". The returned view points at static text, so it stays
// valid after the key is gone.
std::string_view SpeakerName(std::string_view characterKey) {
    const auto* found = std::find_if(speakerNames.begin(), speakerNames.end(),
                                     [&](const auto& entry) { return entry.first == characterKey; });
    return found != speakerNames.end() ? found->second : unknownSpeaker;
}

// Matches the full name exactly, so "Ann" is in its family but "ann" is not, and an empty name is
// in none of the families below.
template <std::size_t N>
bool InFamily(const std::array<std::string_view, N>& family, std::string_view characterName) {
    return std::find(family.begin(), family.end(), characterName) != family.end();
}

// Each family lists the picture keys of one character. SameFamily uses them to tell a change of
// picture from a change of person, so a new variant has to be added here to be animated in place.
constexpr std::array<std::string_view, 6> kailyFamily{"kaily",       "kaily_happy", "kaily_worried",
                                                      "kaily_tears", "kaily_drama", "kaily_sad"};
constexpr std::array<std::string_view, 3> annFamily{"Ann", "Ann_happy", "Ann_worried"};
constexpr std::array<std::string_view, 3> catherineFamily{"catherine", "catherine_happy",
                                                          "catherine_worried"};
constexpr std::array<std::string_view, 3> williamFamily{"William", "William_happy", "William_worried"};

}  // namespace

void NewMainViewController::SetMainText() {
    const std::vector<std::string> values = PlaceholderValues(*level);
    // A passage reached by a restart may have no "text" at all; it shows as empty.
    const auto formatted = Engine::FormatComposite(TryGetLevelValue<std::string>("text"), values);
    // Format errors are logged and do not stop the passage; the text the formatter produced is
    // shown either way.
    for (const std::string& error : formatted.errors) {
        Engine::Log::Error("The text of the passage \"{}\": {}", TryGetLevelValue<std::string>("name"),
                           error);
    }
    mainText->text = formatted.text;
}

void NewMainViewController::SetNameText() {
    // A "speaking_character" is shown as written and wins over "character", which is a key that
    // goes through the name table.
    if (const Value* speaker = level->Find("speaking_character")) {
        nameText->text = TextOf(*speaker);
    } else if (const Value* characterKey = level->Find("character")) {
        nameText->text = SpeakerName(TextOf(*characterKey));
    } else {
        nameText->text = unknownSpeaker;
    }
}

void NewMainViewController::SetCells() {
    for (const Engine::Ref<Engine::Component>& component : setLinks) {
        // The reference cast throws on a component without ISetLink. InitGame puts into `setLinks`
        // just those that passed the same cast, so anything else that fills the list must keep
        // that rule.
        dynamic_cast<ISetLink&>(*component).SetLink();
    }
}

std::string NewMainViewController::GetBackgroundKey(std::string backgroundKey) const {
    return PictureKey(std::move(backgroundKey), "background");
}

std::string NewMainViewController::GetCharacterKey(std::string characterKey) const {
    return PictureKey(std::move(characterKey), "character");
}

// A non-empty `key` is used in place of the passage's own entry. LoadLevel passes the saved keys
// this way, while PassageTransition passes "" to get the entry of the current `level`.
std::string NewMainViewController::PictureKey(std::string key, std::string_view levelKey) const {
    if (key.empty()) {
        if (const Value* own = level->Find(levelKey)) {
            key = TextOf(*own);
        }
    }
    // The lookup in the saved data runs on the key from either source, so a saved choice can
    // replace a passed key as well as the passage's own.
    if (auto saved = SavedPictureKey(key, *SaveLoader::GetFromSavedData())) {
        key = std::move(*saved);
        Engine::Log::Info("{} : {}", levelKey, key);
    }
    // Still empty when no source gave a key; SettingBackground and SettingCharacter then return
    // without changing the picture.
    return key;
}

// The four family tests share one signature because SameFamily walks over them as an array of
// function pointers.
bool NewMainViewController::IsKailyCharacter(std::string_view characterName) {
    return InFamily(kailyFamily, characterName);
}

bool NewMainViewController::IsAnnCharacter(std::string_view characterName) {
    return InFamily(annFamily, characterName);
}

bool NewMainViewController::IsCatherineCharacter(std::string_view characterName) {
    return InFamily(catherineFamily, characterName);
}

bool NewMainViewController::IsWilliamCharacter(std::string_view characterName) {
    return InFamily(williamFamily, characterName);
}

}  // namespace Game
