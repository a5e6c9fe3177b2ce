#include "engine/save/FileView.h"

#include <utility>

#include "engine/save/FileSystem.h"

namespace Engine {

FileView::FileView(std::string bytes) {
    auto kept = std::make_shared<std::string>(std::move(bytes));
    // After the move: a short string moved into its new object lands in that object's own small buffer.
    kept->reserve(kept->size() + FileSystem::ReadAheadRoom);
    bytes_ = *kept;
    keeper_ = std::move(kept);
}

}  // namespace Engine
