#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/VectorAnimation.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Result.h"
#include "engine/sequence/AsyncOperation.h"

namespace Engine {

class JobQueue;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;
using TextLoad = AsyncOperation<Result<std::shared_ptr<const TextAsset>>>;
using PictureLoad = AsyncOperation<Result<std::shared_ptr<const Picture>>>;
using PictureListLoad = AsyncOperation<Result<std::vector<std::shared_ptr<const Picture>>>>;
using VectorAnimationLoad = AsyncOperation<Result<std::shared_ptr<const VectorAnimation>>>;

// The game's content by key: text assets and pictures listed in the content folder's catalogue.json, lists
// of pictures by label, and scenes registered in code. Every request is asynchronous: files are read and
// pictures decoded by the job queue, and the request completes on the main thread, never before the next
// frame. A key is only ever looked up, never turned into a path; the catalogue's own paths must stay inside
// the content folder.
//
// catalogue.json:
//   { "text": { "KEY": "relative/file.json", ... },
//     "pictures": { "KEY": "relative/file.svg", "KEY2": { "file": "...", "labels": ["LABEL", ...] }, ... },
//     "animations": { "KEY": "relative/file.json", ... } }
class AssetCatalogue {
public:
    explicit AssetCatalogue(JobQueue& jobs);
    ~AssetCatalogue();

    // Reads `folder`/catalogue.json; on failure the catalogue is left empty and the error names the file.
    Result<void> Open(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder_; }
    void SetPictureDecoder(std::shared_ptr<const PictureDecoder> decoder) { decoder_ = std::move(decoder); }

    // A key not in the catalogue fails as Absent; a catalogued file that cannot be read fails as Unreadable,
    // a picture that does not decode as Corrupt.
    TextLoad LoadText(std::string_view key);
    // The same key always yields the same picture object, which the catalogue keeps; what a renderer decodes
    // from it lives in the renderer's picture cache.
    PictureLoad LoadPicture(std::string_view key);
    // Every picture carrying `label`, in catalogue order; fails when any of them fails.
    PictureListLoad LoadPicturesWithLabel(std::string_view label);
    // A vector animation, parsed off the main thread; a file that is not one fails as Corrupt. Unlike
    // pictures, each request parses the file again and gets an animation of its own.
    VectorAnimationLoad LoadVectorAnimation(std::string_view key);

    bool HasText(std::string_view key) const { return texts_.Contains(key); }
    // The file behind a text asset, for tools that watch it change; none for a key not in the catalogue.
    std::optional<std::filesystem::path> TextFile(std::string_view key) const;
    bool HasPicture(std::string_view key) const { return pictures_.Contains(key); }
    bool HasVectorAnimation(std::string_view key) const { return animations_.Contains(key); }

    void RegisterScene(const std::string& name, SceneBuilder builder);
    const SceneBuilder* FindScene(std::string_view name) const;

private:
    struct PictureEntry {
        std::string file;
        std::vector<std::string> labels;
    };

    JobQueue& jobs_;
    std::filesystem::path folder_;
    std::shared_ptr<const PictureDecoder> decoder_;
    OrderedMap<std::string> texts_;
    OrderedMap<PictureEntry> pictures_;
    OrderedMap<std::string> animations_;
    std::unordered_map<std::string, PictureLoad> pictureCache_;
    std::unordered_map<std::string, SceneBuilder> scenes_;
    // Lets jobs that finish after the catalogue is gone drop their results.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Engine
