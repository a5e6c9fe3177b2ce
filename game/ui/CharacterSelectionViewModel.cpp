/*
 * Turns two labelled picture sets into numbered lists and names, then tracks which entry the
 * player has selected. InitializeAsync loads and filters the sets, fills the view, publishes the
 * pictures by name and selects the male set, in that order. After that the view's events arrive at
 * SelectGender, SelectCharacter and Continue, which work on the shared pair of selected gender and
 * index. The list and the name map of a set must stay in step, numbered from 0 without gaps,
 * because the arrows, the published pictures and Continue all rely on it.
 */
#include "game/ui/CharacterSelectionViewModel.h"

#include <charconv>
#include <stdexcept>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "game/persistence/ChosenCharacterKey.h"
#include "game/persistence/SaveLoader.h"
#include "game/services/Analytics.h"
#include "game/ui/CharacterSelectionView.h"
#include "game/ui/Mediator.h"

namespace Game {
namespace {

// A fixed list of characters, so the result does not vary with the locale as std::isspace can.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Returns a part of the caller's text without copying it, so that text must outlive the result.
// Text made up of blanks comes back empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

CharacterSelectionViewModel::CharacterSelectionViewModel(CharacterSelectionView& viewToUse,
                                                         Engine::Object* mainMenuToKeep,
                                                         Mediator& mediatorToUse)
    : view(viewToUse), mainMenu(mainMenuToKeep), mediator(mediatorToUse) {}

Engine::Task<> CharacterSelectionViewModel::InitializeAsync() {
    co_await LoadCharactersAsync();
    SetSelectableCharacterSprites();
    // Comes last because it needs the names to set the arrows and the tiles to show the first one.
    // The gender is still Unknown until now unless the player has tapped a button, so this is
    // normally not taken for a repeat.
    SelectGender(EGender::Male);
}

Engine::Task<> CharacterSelectionViewModel::LoadCharactersAsync() {
    // One set after the other, so the sets and their log lines always come in the same order.
    co_await LoadCharacterSpritesAsync(MaleCharacterGroupName, maleCharacters, maleCharacterNames);
    co_await LoadCharacterSpritesAsync(FemaleCharacterGroupName, femaleCharacters, femaleCharacterNames);
    // Called once, when both sets are done. A set that failed to load is passed as an empty list.
    view->Setup(maleCharacters, femaleCharacters);
}

Engine::Task<> CharacterSelectionViewModel::LoadCharacterSpritesAsync(std::string_view label,
                                                                      std::vector<Sprite>& characterList,
                                                                      CharacterNames& characterNames) {
    auto loaded = co_await view->Context().Assets().LoadPicturesWithLabel(label);
    // A failure ends only this set's loading: nothing is thrown, so the caller goes on to the next
    // set.
    if (!loaded.Ok()) {
        Engine::Log::Error("Failed to load sprites with label: " + std::string(label));
        co_return;
    }
    ProcessLoadedSprites(label, loaded.Value(), characterList, characterNames);
    // Counts the pictures that were loaded, including those left out during processing.
    Engine::Log::Info("{} loaded with {} sprites.", label, loaded.Value().size());
}

void CharacterSelectionViewModel::ProcessLoadedSprites(std::string_view label,
                                                       const std::vector<Sprite>& sprites,
                                                       std::vector<Sprite>& characterList,
                                                       CharacterNames& characterNames) {
    // Finds the other set by comparing addresses, so characterNames must be one of the two member
    // maps, not a copy. As the male set is processed first, a name in both stays with the male
    // set, unless it was already dropped there.
    const CharacterNames& otherSet =
        &characterNames == &maleCharacterNames ? femaleCharacterNames : maleCharacterNames;
    for (const Sprite& sprite : sprites) {
        std::optional<std::int32_t> index = GetSpriteIndex(sprite->name);
        if (!index) {
            Engine::Log::Error("Failed to parse sprite name: " + sprite->name);
            continue;
        }
        // Must come before the list is resized: a negative number cast to std::size_t would become
        // a huge position.
        if (*index < 0) {
            Engine::Log::Error("The picture \"{}\" of \"{}\" has a negative number; it is left out",
                               sprite->name, label);
            continue;
        }
        bool inOtherSet = false;
        for (const auto& [number, name] : otherSet) {
            inOtherSet = inOtherSet || name == sprite->name;
        }
        if (inOtherSet) {
            Engine::Log::Error("The picture \"{}\" is in both sets; \"{}\" leaves it out", sprite->name,
                               label);
            continue;
        }
        EnsureListSize(characterList, *index);
        // When two pictures of a set have the same number, the later one replaces the earlier in
        // both the list and the names.
        AddSpriteToCollections(sprite, *index, characterList, characterNames);
    }
    DropPicturesAfterGap(label, characterList, characterNames);
}

std::optional<std::int32_t> CharacterSelectionViewModel::GetSpriteIndex(std::string_view spriteName) {
    const std::size_t underscore = spriteName.find('_');
    if (underscore == std::string_view::npos) {
        return std::nullopt;
    }
    // Blanks around the number are allowed, so " 2 _coat" gives 2.
    std::string_view number = Trimmed(spriteName.substr(0, underscore));
    // from_chars takes a minus but no plus sign.
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        // Without this check "+-3_coat" would lose its plus and be read as -3.
        if (number.starts_with('-') || number.starts_with('+')) {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const char* end = number.data() + number.size();
    auto [stop, error] = std::from_chars(number.data(), end, value);
    // Parsing must use up the whole text, so "2a_coat" is refused, and so is 2147483648, which
    // does not fit in 32 bits.
    if (number.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Only ever grows the list, filling new places with empty pointers: index 4 in a list of 2 gives 5
// entries, with 2 to 4 empty until a picture is put there.
void CharacterSelectionViewModel::EnsureListSize(std::vector<Sprite>& characterList, std::int32_t index) {
    if (characterList.size() <= static_cast<std::size_t>(index)) {
        characterList.resize(static_cast<std::size_t>(index) + 1);
    }
}

void CharacterSelectionViewModel::AddSpriteToCollections(const Sprite& sprite, std::int32_t index,
                                                         std::vector<Sprite>& characterList,
                                                         CharacterNames& characterNames) {
    characterList[static_cast<std::size_t>(index)] = sprite;
    characterNames[index] = sprite->name;
}

void CharacterSelectionViewModel::DropPicturesAfterGap(std::string_view label,
                                                       std::vector<Sprite>& characterList,
                                                       CharacterNames& characterNames) {
    // Finds the first empty position. With pictures 0, 1 and 3 the gap is 2, so picture 3 is
    // logged and its name erased, and the list is cut to 2 entries. Without a gap it equals the
    // list's size and nothing is dropped.
    std::size_t gap = 0;
    while (gap < characterList.size() && characterList[gap]) {
        ++gap;
    }
    for (std::size_t i = gap; i < characterList.size(); ++i) {
        if (characterList[i]) {
            Engine::Log::Error(
                "The picture \"{}\" of \"{}\" is numbered {}, but no picture is numbered {}; it is "
                "left out",
                characterList[i]->name, label, i, gap);
            characterNames.erase(static_cast<std::int32_t>(i));
        }
    }
    // From here on the names' keys are exactly the list's positions, which lets CharacterListCount
    // use the number of names as the count.
    characterList.resize(gap);
}

void CharacterSelectionViewModel::SetSelectableCharacterSprites() {
    SelectableCharacters allCharacters;
    // The female set first, so a name in both (which the sets must not have) would keep the male picture.
    for (auto [list, names] : {std::pair{&femaleCharacters, &femaleCharacterNames},
                               std::pair{&maleCharacters, &maleCharacterNames}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The [] lookup would add an empty name for a missing number; dropping the pictures
            // after a gap guarantees that each position has one.
            allCharacters.insert_or_assign((*names)[static_cast<std::int32_t>(i)], (*list)[i]);
        }
    }
    // The pictures are handed over only if the mediator is there and has a handler set; otherwise
    // they are discarded.
    if (mediator && mediator->story.setSelectableCharacters) {
        mediator->story.setSelectableCharacters(std::move(allCharacters));
    }
}

void CharacterSelectionViewModel::SelectGender(EGender gender) {
    if (gender == selectedGender) {
        return;
    }
    // Gender and index are both set before OnCharacterSwapped, which works out the arrows from
    // them. Starting again at 0 matches the view, which goes to the first tile.
    selectedGender = gender;
    selectedCharacterIndex = 0;
    OnCharacterSwapped();
    view->SetGender(gender);
}

void CharacterSelectionViewModel::SelectCharacter(std::int32_t index) {
    // The index is stored unchecked; Continue looks it up and copes with a number that has no
    // picture.
    selectedCharacterIndex = index;
    OnCharacterSwapped();
}

std::int32_t CharacterSelectionViewModel::CharacterListCount() const {
    const CharacterNames& names = selectedGender == EGender::Male ? maleCharacterNames : femaleCharacterNames;
    return static_cast<std::int32_t>(names.size());
}

void CharacterSelectionViewModel::OnCharacterSwapped() {
    // With three characters, index 0 shows only the next arrow, index 1 both and index 2 only the
    // previous one.
    view->SetPreviousCharacterButtonActive(selectedCharacterIndex != 0);
    view->SetNextCharacterButtonActive(selectedCharacterIndex != CharacterListCount() - 1);
}

const std::string* CharacterSelectionViewModel::GetCurrentCharacterName() const {
    const CharacterNames* names = nullptr;
    switch (selectedGender) {
        case EGender::Female:
            names = &femaleCharacterNames;
            break;
        case EGender::Male:
            names = &maleCharacterNames;
            break;
        case EGender::Unknown:
            // With no gender selected this throws, so nullptr always means that the selected set
            // lacks the number.
            throw std::out_of_range("gender");
    }
    auto found = names->find(selectedCharacterIndex);
    // Points into the name map, so it is valid only while that entry stays there.
    return found != names->end() ? &found->second : nullptr;
}

void CharacterSelectionViewModel::Continue() {
    const std::string* characterName = GetCurrentCharacterName();
    if (characterName == nullptr) {
        Engine::Log::Warning("No {} character is numbered {}; Continue does nothing",
                             EGenderName(selectedGender), selectedCharacterIndex);
        return;
    }
    // Saved before Restart, so the choice is already in the saved data when the story begins anew.
    SaveSelectedCharacter(*characterName);
    SendAnalytics(*characterName);
    mediator->Restart();
    view->Close();
}

void CharacterSelectionViewModel::SaveSelectedCharacter(const std::string& characterName) {
    SaveLoader::AddToSavedData(chosenCharacterKey, Value(characterName));
}

void CharacterSelectionViewModel::SendAnalytics(const std::string& characterName) {
    // Reporting is optional: without an analytics instance the choice is still saved and the story
    // still starts.
    if (Analytics::instance) {
        Analytics::instance->SelectCharacter(selectedGender, characterName);
    }
}

}  // namespace Game
