#include "game/services/FirebaseAdapter.h"

namespace Game {

void FirebaseAdapter::Awake() { ClaimInstance(*this, true); }

Engine::Task<> FirebaseAdapter::Init() { co_return; }

Engine::RemoteValue FirebaseAdapter::GetValue(std::string_view key) { return instance->RemoteConfig().GetValue(key); }

}  // namespace Game
