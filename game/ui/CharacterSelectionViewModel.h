#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Task.h"
#include "game/services/EGender.h"

namespace Game {

class CharacterSelectionView;
class Mediator;

// The logic of choosing the player's own character: loads the two labelled picture sets (male first), numbers
// each picture by the number before the first underscore of its name, hands every picture to the scene
// controller by name, follows the gender and the picture the player selects, and on Continue saves the
// choice under "you", reports it and begins the story at "Start". A plain object: the view owns it once it
// is ready.
class CharacterSelectionViewModel {
public:
    using Sprite = std::shared_ptr<const Engine::Picture>;
    using CharacterNames = std::map<std::int32_t, std::string>;

    static constexpr std::string_view MaleCharacterGroupName = "MaleCharactersToSelect";
    static constexpr std::string_view FemaleCharacterGroupName = "FemaleCharactersToSelect";

    CharacterSelectionViewModel(CharacterSelectionView& view, Engine::Object* mainMenu, Mediator& mediator);

    // Loads both sets and hands them to the view and the scene controller, then selects the male set.
    Engine::Task<> InitializeAsync();
    // Another gender shows its set from its first picture; the same gender changes nothing.
    void SelectGender(EGender gender);
    void SelectCharacter(std::int32_t index);
    // Saves the selected picture's name under "you", reports it and begins the story anew, then closes the
    // view. Without a picture at the selected number it does nothing but warn.
    void Continue();

    // The number a picture's name starts with ("2_female_coat" is 2); nullopt when the name has no
    // underscore or what comes before it is not a 32-bit whole number.
    static std::optional<std::int32_t> GetSpriteIndex(std::string_view spriteName);

    EGender SelectedGender() const { return selectedGender; }
    std::int32_t SelectedCharacterIndex() const { return selectedCharacterIndex; }
    const CharacterNames& MaleCharacterNames() const { return maleCharacterNames; }
    const CharacterNames& FemaleCharacterNames() const { return femaleCharacterNames; }
    const std::vector<Sprite>& MaleCharacters() const { return maleCharacters; }
    const std::vector<Sprite>& FemaleCharacters() const { return femaleCharacters; }

private:
    Engine::Task<> LoadCharactersAsync();
    Engine::Task<> LoadCharacterSpritesAsync(std::string_view label, std::vector<Sprite>& characterList,
                                             CharacterNames& characterNames);
    void ProcessLoadedSprites(std::string_view label, const std::vector<Sprite>& sprites,
                              std::vector<Sprite>& characterList, CharacterNames& characterNames);
    static void EnsureListSize(std::vector<Sprite>& characterList, std::int32_t index);
    static void AddSpriteToCollections(const Sprite& sprite, std::int32_t index,
                                       std::vector<Sprite>& characterList, CharacterNames& characterNames);
    // A set must number its pictures from 0 without a gap: the pictures after the first gap are left out.
    static void DropPicturesAfterGap(std::string_view label, std::vector<Sprite>& characterList,
                                     CharacterNames& characterNames);
    // The name of the picture at the selected number in the selected set; nullptr when there is none.
    const std::string* GetCurrentCharacterName() const;
    void SaveSelectedCharacter(const std::string& characterName);
    void SendAnalytics(const std::string& characterName);
    void OnCharacterSwapped();
    void SetSelectableCharacterSprites();
    std::int32_t CharacterListCount() const;

    Engine::Ref<CharacterSelectionView> view;
    // The main menu the mediator hands over with the view; nothing here uses it yet.
    Engine::Ref<Engine::Object> mainMenu;
    Engine::Ref<Mediator> mediator;
    EGender selectedGender = EGender::Unknown;
    std::int32_t selectedCharacterIndex = 0;
    CharacterNames maleCharacterNames;
    CharacterNames femaleCharacterNames;
    // Each picture at the position of its number; a number no picture has is an empty entry.
    std::vector<Sprite> maleCharacters;
    std::vector<Sprite> femaleCharacters;
};

}  // namespace Game
