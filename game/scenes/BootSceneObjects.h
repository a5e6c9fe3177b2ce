#pragma once

#include "engine/core/Ref.h"

namespace Game {

class Analytics;
class Bootstrap;
class FirebaseAdapter;
class LevelsData;
class NewMainViewController;

// The long-lived objects the boot scene makes, which survive into the game scene. None is owned here.
struct BootSceneObjects {
    Engine::Ref<NewMainViewController> controller;
    Engine::Ref<LevelsData> levelsData;
    Engine::Ref<FirebaseAdapter> firebase;
    Engine::Ref<Analytics> analytics;
    Engine::Ref<Bootstrap> bootstrap;
};

}  // namespace Game
