#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Game {

// A list of ten empty rows, made from the row template before the list's first frame.
class TableView : public Engine::Component {
public:
    static constexpr int rowCount = 10;

    // Builds one row's components into a new object.
    std::function<void(Engine::Object& row)> cellPrefab;
    Engine::Ref<Engine::Object> contentContainer;
    float cellHeight = 0;

protected:
    void Start() override;
};

}  // namespace Game
