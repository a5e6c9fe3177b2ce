/*
 * Sets up a scene for story tests in a fixed order: a picture catalogue is written to a temporary
 * folder and opened, the scene is built and its components are wired to the controller, remote
 * values and the analytics client are put in place, and then one frame runs. LoadStory later hands
 * parsed passages to the same LevelsData component the controller holds, and StepUntilSettled runs
 * frames until the controller's transition is over. The public pointers refer to objects created
 * in the scene, so they must not be used once those are gone.
 */
#include "tests/support/Stage.h"

#include <fstream>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Scene.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/story/ParserJSONToLevel.h"
#include "tests/support/OnePixelDecoder.h"

namespace Testing {
namespace {

constexpr float rowHeight = 120;
// What the character selection screen draws itself with.
constexpr const char* selectionScreenPictures[] = {"start",        "ui_button",         "ui_button_secondary",
                                                   "ui_spotlight", "ui_arrow_previous", "ui_arrow_next"};

Engine::Label& AddLabel(Engine::Object& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<Engine::Label>();
}

Engine::Image& AddImage(Engine::Object& parent, std::string name, float x) {
    Engine::Object& object = parent.CreateChild(std::move(name));
    object.Rect().anchoredPosition = {x, 0};
    return object.AddComponent<Engine::Image>();
}

// Frames are made in memory with just a name to tell them apart, so they need no catalogue entry.
std::shared_ptr<const Engine::Picture> FramePicture(std::string name) {
    auto picture = std::make_shared<Engine::Picture>();
    picture->name = std::move(name);
    return picture;
}

}  // namespace

Stage::Stage(Engine::Runtime& runtimeToUse, Engine::DataFolder& dataFolder, Options options)
    : runtime(runtimeToUse), saveLoader(std::make_shared<Game::SaveLoader>(dataFolder)) {
    // The "broken" entry comes first, so each later entry can start with a comma.
    std::string pictures = "\"broken\": \"broken.png\"";
    std::ofstream(content_.File("broken.png")) << "broken";
    std::set<std::string> listed;
    auto list = [&](const std::string& key, const std::vector<std::string>& labels) {
        // The first listing of a key wins: "start" is among the default pictures and the selection
        // screen's too, but is written once. A key in both pictures and labelledPictures keeps the
        // empty labels of the first.
        if (!listed.insert(key).second) {
            return;
        }
        // Labels a and b become "a", "b" inside the brackets; no labels give []. Keys and labels
        // are not escaped, so they must hold no quotes or backslashes.
        std::string quotedLabels;
        for (const std::string& label : labels) {
            quotedLabels += (quotedLabels.empty() ? "\"" : ", \"") + label + "\"";
        }
        pictures += ", \"" + key + "\": {\"file\": \"" + key + ".png\", \"labels\": [" + quotedLabels + "]}";
        // The file holds its own key as text, which keeps the contents distinct; a key such as
        // "broken_face" gets the text "broken" instead.
        std::ofstream(content_.File(key + ".png"))
            << (key.find("broken") != std::string::npos ? "broken" : key);
    };
    for (const std::string& key : options.pictures) {
        list(key, {});
    }
    for (const auto& [key, labels] : options.labelledPictures) {
        list(key, labels);
    }
    for (const char* key : selectionScreenPictures) {
        list(key, {});
    }
    // The stream is a temporary that closes at the end of the statement, so the whole catalogue is
    // written before Open reads it.
    std::ofstream(content_.File("catalogue.json")) << R"({"text": {}, "pictures": {)" << pictures << "}}";
    auto& assets = runtime.Assets();
    if (auto opened = assets.Open(content_.Path()); !opened) {
        throw std::runtime_error(opened.ErrorMessage());
    }
    assets.SetPictureDecoder(std::make_shared<OnePixelDecoder>());

    runtime.BuildScene("Game", [&](Engine::Scene& scene) {
        Engine::Object& services = scene.CreateObject("Services");
        firebase = &services.CreateChild("FirebaseAdapter").AddComponent<Game::FirebaseAdapter>();
        analytics = &services.CreateChild("Analytics").AddComponent<Game::Analytics>();
        review = &services.CreateChild("Review").AddComponent<Game::Review>();
        levelsData = &services.CreateChild("LevelsData").AddComponent<Game::LevelsData>();
        controller =
            &services.CreateChild("NewMainViewController").AddComponent<Game::NewMainViewController>();

        Engine::Object& canvas = scene.CreateObject("Canvas");
        Engine::Object& backgroundObject = canvas.CreateChild("Background");
        background = &backgroundObject.AddComponent<Game::Background>();
        backgroundImage = &backgroundObject.AddComponent<Engine::Image>();
        background->background = backgroundImage;

        Engine::Object& stage = canvas.CreateChild("Character");
        character = &stage.AddComponent<Game::Character>();
        // Left and Right start at their places behind the screen; RightSecond starts at the
        // in-screen place, so its clear colour is what hides it.
        left = &AddImage(stage, "Left", Game::Character::leftXPositionBehindScreen);
        right = &AddImage(stage, "Right", Game::Character::rightXPositionBehindScreen);
        rightSecond = &AddImage(stage, "RightSecond", Game::Character::rightXPositionInScreen);
        rightSecond->color = Engine::Color::Clear();
        character->left = left;
        character->right = right;
        character->rightSecond = rightSecond;

        mainText = &AddLabel(canvas, "MainText");
        Engine::Object& plate = canvas.CreateChild("CharacterNamePanel");
        namePanel = &plate.AddComponent<Game::CharacterNamePanel>();
        nameText = &AddLabel(plate, "NameText");
        namePanel->sceneActionChilds = {&nameText->Rect()};

        Engine::Object& panel = canvas.CreateChild("ActionPanel");
        actionPanel = &panel.AddComponent<Game::ActionPanel>();
        // The order here is the order in sceneActionChilds: Choice0 is at index 0 and Choice1 at
        // index 1.
        for (const char* name : {"Choice0", "Choice1"}) {
            Engine::Object& row = panel.CreateChild(name);
            row.Rect().sizeDelta = {900, rowHeight};
            actionPanel->sceneActionChilds.emplace_back(&row.Rect());
        }

        Engine::Object& hud = canvas.CreateChild("Hud");
        mediator = &hud.AddComponent<Game::Mediator>();
        moneyLabel = &AddLabel(hud, "Money");
        diamondsLabel = &AddLabel(hud, "Diamonds");
        subscribersLabel = &AddLabel(hud, "Subscribers");
        ratingLabel = &AddLabel(hud, "Rating");
        audienceLabel = &AddLabel(hud, "Audience");
        levelCountLabel = &AddLabel(hud, "LevelCount");
        mediator->moneyText = {moneyLabel};
        mediator->diamondsText = {diamondsLabel};
        mediator->subscribersText = {subscribersLabel};
        mediator->ratingText = {ratingLabel};
        mediator->audienceText = {audienceLabel};
        mediator->levelCountText = {levelCountLabel};

        startPanel = &canvas.CreateChild("StartPanel");
        firstLaunchPanel = &canvas.CreateChild("FirstLaunchPanel");
        firstLaunchPanel->SetActive(false);
        // The game's own builder makes this screen, which is why its pictures are added to the
        // catalogue of every stage.
        characterSelectionView = &Game::GameSceneParts::BuildCharacterSelectionView(canvas);
        mediator->firstLaunchPanel = firstLaunchPanel;
        mediator->characterSelectionView = characterSelectionView;

        Engine::Object& animation = canvas.CreateChild("PlusMoney");
        animation.AddComponent<Engine::Image>();
        plusMoney = &animation.AddComponent<Game::AnimationController>();
        plusMoney->_frames = {FramePicture("coin_0"), FramePicture("coin_1")};

        // The controller is wired last, when everything it points to exists.
        controller->mediator = mediator;
        controller->actionPanel = actionPanel;
        controller->characterNamePanel = namePanel;
        controller->character = character;
        controller->background = background;
        controller->mainText = mainText;
        controller->nameText = nameText;
        controller->levelsData = levelsData;
        controller->saveLoader = saveLoader;
        controller->startPanel = startPanel;
    });
    // The remote values go in before the first frame runs, so that code run in it already finds
    // them.
    firebase->RemoteConfig().Activate(std::move(options.remoteValues));
    // Init would also send the launch events; the stage only needs the client, logging what it is given.
    analytics->analyticsClient = &runtime.ProductAnalytics();
    analytics->analyticsClient->SetLogging(true);
    runtime.RunFrames(1);
}

// A parse error throws before anything is changed, so a story loaded earlier stays in place. On
// success the stage keeps a share of the document besides handing over the levels, and a later
// call replaces both.
void Stage::LoadStory(std::string_view documentJson) {
    auto parsed = Game::ParserJSONToLevel::ParseJSONToLevel(documentJson, "story");
    if (!parsed) {
        throw std::runtime_error(parsed.ErrorMessage());
    }
    story_ = parsed.Value().document;
    levelsData->levels = std::move(parsed.Value().levels);
}

// Returns 0 at once if nothing is running, and 30 if the transition ends in the 30th frame. A
// result equal to the limit can mean that it is still running or that it ended in that very frame;
// TransitionRunning tells which.
int Stage::StepUntilSettled(int limit) {
    int frames = 0;
    while (controller->TransitionRunning() && frames < limit) {
        runtime.RunFrames(1);
        ++frames;
    }
    return frames;
}

}  // namespace Testing
