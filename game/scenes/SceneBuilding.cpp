/*
 * Shared helpers that build interface objects in code: placed or stretched objects, pictures,
 * texts and buttons. Each makes its object or component, sets it up and returns a reference the
 * caller can adjust further. Pictures load in the background, so an image is returned without
 * waiting for its sprite.
 */
#include "game/scenes/SceneBuilding.h"

#include <utility>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"

namespace Game {

Engine::Object& CreateStretched(Engine::Object& parent, std::string name) {
    Engine::Object& object = parent.CreateChild(std::move(name));
    object.Rect().Stretch();
    return object;
}

Engine::Object& CreateStretchedRoot(Engine::Scene& scene, std::string name) {
    Engine::Object& object = scene.CreateObject(std::move(name));
    object.Rect().Stretch();
    return object;
}

// Both anchors share one point, so the size is absolute and does not follow the parent. With
// anchor and pivot at {0.5, 0}, position {0, 110} and size {760, 130}, the object is centred and
// spans 110 to 240 above the parent's lower edge.
Engine::Object& CreatePlaced(Engine::Object& parent, std::string name, const Placement& placement) {
    Engine::Object& object = parent.CreateChild(std::move(name));
    Engine::RectTransform& rect = object.Rect();
    rect.SetAnchors(placement.anchor);
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.position;
    rect.sizeDelta = placement.size;
    return object;
}

Engine::Image& AddPicture(Engine::Object& object, const std::string& pictureKey) {
    auto& image = object.AddComponent<Engine::Image>();
    Engine::Ref<Engine::Image> target(image);
    // Sets nothing but the sprite, so a colour or other setting the caller makes meanwhile
    // survives. A failed load is logged and leaves the image without this picture; an image
    // destroyed before then is skipped.
    object.Context().Assets().LoadPicture(pictureKey).OnCompleted([target, pictureKey](const auto& loaded) {
        if (!loaded) {
            Engine::Log::Warning(loaded.ErrorMessage());
        } else if (Engine::Image* alive = target.Get()) {
            alive->sprite = loaded.Value();
        }
    });
    return image;
}

Engine::Label& AddText(Engine::Object& object, const TextStyle& style, std::string text) {
    auto& label = object.AddComponent<Engine::Label>();
    label.text = std::move(text);
    label.fontSize = style.fontSize;
    label.color = style.color;
    label.horizontalAlignment = style.horizontal;
    label.verticalAlignment = style.vertical;
    label.wrap = style.wrap;
    return label;
}

Engine::Button& CreateButton(Engine::Object& parent, std::string name, const Placement& placement,
                             const std::string& pictureKey, const std::string& caption, float fontSize,
                             std::function<void()> onClick) {
    Engine::Object& object = CreatePlaced(parent, std::move(name), placement);
    AddPicture(object, pictureKey);
    auto& button = object.AddComponent<Engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    // An empty caption gives a button with a picture alone and no caption object.
    if (caption.empty()) {
        return button;
    }
    AddText(CreateStretched(object, "Caption"),
            {.fontSize = fontSize,
             .horizontal = Engine::Label::HorizontalAlignment::Center,
             .vertical = Engine::Label::VerticalAlignment::Middle},
            caption);
    return button;
}

}  // namespace Game
