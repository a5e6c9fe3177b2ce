#pragma once

namespace Game::Model {

// The passage text of the model layer; showing it is not wired yet, so setting it does nothing.
class MainText {
public:
    void SetMainText() {}
};

}  // namespace Game::Model
