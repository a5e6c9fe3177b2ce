#include "game/choices/SceneActions.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/ConditionMatcher.h"
#include "game/story/LevelsData.h"
#include "game/story/NewMainViewController.h"

namespace Game {
namespace {

Engine::JsonValue CurrentPassage() {
    return NewMainViewController::instance->levelsData->GetCurrentLevel();
}

}  // namespace

void SceneActions::SetLink() {
    const std::string current = NewMainViewController::instance->currentLevel;
    const Engine::JsonValue passage = CurrentPassage();
    const std::string passageName(passage["name"].GetString());

    std::vector<Links> choices;
    AppendLinks(passage["links"], choices);
    for (Links& choice : GetLinks()) {
        choices.push_back(std::move(choice));
    }
    if (choices.empty()) {
        Engine::Log::Error("Zero Links : " + passageName);
    }
    std::vector<std::string> infoLinks;
    AppendInfoLinks(passage["info_links"], infoLinks);
    for (std::string& infoLink : GetInfoLinks()) {
        infoLinks.push_back(std::move(infoLink));
    }

    SetCells(choices, infoLinks, {}, current);
}

void SceneActions::SetCells(const std::vector<Links>& links,
                            const std::optional<std::vector<std::string>>& info_links,
                            const std::vector<std::string>& /*city_links*/, const std::string& currentLink) {
    HideAll();
    for (std::size_t i = 0; i < links.size(); ++i) {
        Cell* button = ButtonAt(i, currentLink);
        if (button == nullptr) {
            break;
        }
        button->GetObject().SetActive(true);
        bool previews = info_links.has_value() && i < info_links->size();
        button->SetData(links[i], previews ? (*info_links)[i] : std::string(), std::string(),
                        previews ? Cell::CellType::Info_Link : Cell::CellType::Default, currentLink);
    }
}

std::vector<Links> SceneActions::GetLinks() const {
    std::vector<Links> result;
    const Engine::JsonValue passage = CurrentPassage();
    if (passage["if"].IsMissing()) {
        return result;
    }
    SharedValueMap saved = SaveLoader::GetFromSavedData();
    ConditionMatcher matcher(*saved);
    for (Engine::JsonValue block : passage["if"].GetElements()) {
        if (matcher.Applies(block)) {
            AppendLinks(block["links"], result);
        }
    }
    if (!passage["else"].IsMissing() && !matcher.Applied()) {
        for (Engine::JsonValue block : passage["else"].GetElements()) {
            AppendLinks(block["links"], result);
        }
    }
    return result;
}

std::vector<std::string> SceneActions::GetInfoLinks() const {
    std::vector<std::string> result;
    const Engine::JsonValue passage = CurrentPassage();
    if (passage["if"].IsMissing()) {
        return result;
    }
    SharedValueMap saved = SaveLoader::GetFromSavedData();
    // No applied flag here: each block is matched on its own, and "else" stands only when none applied.
    for (Engine::JsonValue block : passage["if"].GetElements()) {
        ConditionMatcher matcher(*saved, ConditionMatcher::Comparison::StringsOnly);
        if (matcher.Applies(block)) {
            AppendInfoLinks(block["info_links"], result);
            return result;
        }
    }
    for (Engine::JsonValue block : passage["else"].GetElements()) {
        AppendInfoLinks(block["info_links"], result);
    }
    return result;
}

void SceneActions::AppendLinks(Engine::JsonValue links, std::vector<Links>& choices) {
    for (Engine::JsonValue element : links.GetElements()) {
        choices.emplace_back(std::string(element["name"].GetString()),
                             std::string(element["link"].GetString()));
    }
}

void SceneActions::AppendInfoLinks(Engine::JsonValue infoLinks, std::vector<std::string>& result) {
    for (Engine::JsonValue element : infoLinks.GetElements()) {
        result.emplace_back(element["info_link"].GetString());
    }
}

void SceneActions::HideAll() {
    for (const Engine::Ref<Cell>& button : cellsButtons) {
        button->GetObject().SetActive(false);
    }
}

Cell* SceneActions::ButtonAt(std::size_t index, const std::string& passageName) {
    if (index < cellsButtons.size()) {
        return cellsButtons[index].Get();
    }
    if (!addCell) {
        Engine::Log::Error("The passage \"{}\" has more choices than the {} buttons of the list", passageName,
                           cellsButtons.size());
        return nullptr;
    }
    Cell& added = addCell();
    cellsButtons.emplace_back(&added);
    return &added;
}

}  // namespace Game
