/*
 * Turns catalogue keys into loaded content: Open reads the index into ordered maps, and the Load
 * methods look a key up there and post a job for it. Each job works on copies of the name and
 * path, builds a result that starts out as Absent, and returns a completion that hands the result
 * to the caller's load. Picture loads are also kept in a cache shared by single requests and label
 * lists. The completions that deliver a loaded asset first check alive_, because they may run
 * after the catalogue is destroyed. Open comes before the loads, and a picture decoder must be set
 * before LoadPicture, which copies it into the job.
 */
#include "engine/assets/AssetCatalogue.h"

#include <fstream>
#include <sstream>

#include "engine/base/JobQueue.h"
#include "engine/json/JsonDocument.h"

namespace Engine {
namespace {

// Absent when nothing is at `path`, Unreadable when something is but cannot be read.
Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // A folder opens as a stream that reads as empty; say what it is instead.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return Error::Unreadable("\"" + path.string() + "\" is a folder, not a file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::string message = "cannot open \"" + path.string() + "\"";
        // The link itself is examined, not its target, so a dangling symbolic link counts as
        // present and is reported as Unreadable, while a name with nothing behind it is Absent.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
            return Error::Absent(std::move(message));
        }
        return Error::Unreadable(std::move(message));
    }
    // Read into a buffer sized once: a stream that grows as it reads copies a large story several times
    // over, each time into fresh memory. A file that is not a regular one tells no size and is read as it
    // comes. The room past the end lets a JSON text be parsed where it lies instead of in a padded copy.
    std::string contents;
    auto size = std::filesystem::file_size(path, ignored);
    if (!ignored) {
        // The reserve must come before the resize, so that the spare room is part of the same
        // allocation. Shrinking later keeps it: if 1000 bytes are expected and 900 arrive, the
        // string ends at 900 with its capacity unchanged.
        contents.reserve(static_cast<std::size_t>(size) + JsonDocument::readAheadRoom);
        contents.resize(static_cast<std::size_t>(size));
        file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
        contents.resize(static_cast<std::size_t>(file.gcount()));
    } else {
        std::ostringstream streamed;
        streamed << file.rdbuf();
        contents = std::move(streamed).str();
    }
    // Reading fewer bytes than expected sets the end and fail flags but not the bad flag, so a
    // file that shrank after it was measured is accepted at its shorter length. Only a real stream
    // error is refused.
    if (file.bad()) {
        return Error::Unreadable("cannot read \"" + path.string() + "\"");
    }
    return contents;
}

// Decides from the text of the path alone, without touching the disk. Any ".." component is
// refused, even in "a/../b.json", which would end up inside; a name such as "a..b" passes because
// whole components are compared. The root name test catches Windows paths like "C:file", which are
// not absolute yet leave the folder.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Gives the file name of one catalogue entry, or a Corrupt error naming the kind and key. An empty
// name is refused too, through StaysInside.
Result<std::string> FileOf(std::string_view kind, std::string_view key, JsonValue value) {
    if (!value.IsString()) {
        return Error::Corrupt("catalogue.json: " + std::string(kind) + " \"" + std::string(key) +
                              "\" needs a file name");
    }
    std::string file(value.GetString());
    if (!StaysInside(file)) {
        return Error::Corrupt("catalogue.json: " + std::string(kind) + " \"" + std::string(key) +
                              "\": the file \"" + file +
                              "\" must be a relative path inside the content folder");
    }
    return file;
}

// A catalogued file that cannot be read is a broken content folder, not a key nobody listed: it counts as
// Unreadable even when the file is missing.
Error BadFile(const std::string& what, const Result<std::string>& read) {
    return Error::Unreadable(what + read.ErrorMessage());
}

}  // namespace

AssetCatalogue::AssetCatalogue(JobQueue& jobs) : jobs_(jobs) {}

// Does not wait for jobs still in flight. Letting go of alive_ expires their weak pointers, and
// their completions then leave the loads uncompleted.
AssetCatalogue::~AssetCatalogue() = default;

Result<void> AssetCatalogue::Open(const std::filesystem::path& folder) {
    // Cleared before anything can fail, so keys of an earlier folder never resolve against the new
    // one. Registered scenes and the decoder are kept.
    texts_ = {};
    pictures_ = {};
    animations_ = {};
    pictureCache_.clear();
    folder_ = folder;
    Result<std::string> text = ReadWholeFile(folder / "catalogue.json");
    if (!text) {
        // Unlike BadFile, this keeps the code of the read error, so a folder without a catalogue
        // can be told from one whose catalogue cannot be read.
        return Error{"The asset catalogue " + text.ErrorMessage(), text.Code()};
    }
    auto parsed = JsonDocument::Parse(text.Value(), (folder / "catalogue.json").string());
    if (!parsed) {
        return parsed.Failure();
    }
    JsonValue root = parsed.Value()->Root();
    // Entries gather in local maps and reach the members only after the last one passes. A bad
    // animation path after ten good texts therefore leaves the catalogue empty, not half filled.
    OrderedMap<std::string> texts;
    OrderedMap<PictureEntry> pictures;
    for (auto [key, value] : root["text"].GetMembers()) {
        Result<std::string> file = FileOf("text asset", key, value);
        if (!file) {
            return file.Failure();
        }
        texts.Set(key, std::move(file).Value());
    }
    for (auto [key, value] : root["pictures"].GetMembers()) {
        PictureEntry entry;
        // An entry is either a bare file name or an object with "file" and optional "labels"; both
        // forms end in the same check.
        Result<std::string> file = FileOf("picture", key, value.IsObject() ? value["file"] : value);
        if (!file) {
            return file.Failure();
        }
        entry.file = std::move(file).Value();
        for (JsonValue label : value["labels"].GetElements()) {
            entry.labels.emplace_back(label.GetString());
        }
        pictures.Set(key, std::move(entry));
    }
    OrderedMap<std::string> animations;
    for (auto [key, value] : root["animations"].GetMembers()) {
        Result<std::string> file = FileOf("animation", key, value);
        if (!file) {
            return file.Failure();
        }
        animations.Set(key, std::move(file).Value());
    }
    texts_ = std::move(texts);
    pictures_ = std::move(pictures);
    animations_ = std::move(animations);
    return {};
}

// Joins the folder and the listed name without checking that the file exists.
std::optional<std::filesystem::path> AssetCatalogue::TextFile(std::string_view key) const {
    const std::string* file = texts_.Find(key);
    return file != nullptr ? std::optional(folder_ / *file) : std::nullopt;
}

// The lookup happens here, before the job is posted, and the job gets only copies: `key` may be
// gone when it runs, and a later Open may replace the map that `file` points into.
TextLoad AssetCatalogue::LoadText(std::string_view key) {
    TextLoad load;
    const std::string* file = texts_.Find(key);
    std::string name(key);
    std::filesystem::path path = file != nullptr ? folder_ / *file : std::filesystem::path();
    jobs_.Post([load, name, path, known = file != nullptr,
                alive = std::weak_ptr<char>(alive_)]() -> JobQueue::Completion {
        Result<std::shared_ptr<const TextAsset>> result =
            Error::Absent("The text asset \"" + name + "\" is not in the catalogue");
        if (known) {
            Result<std::string> text = ReadWholeFile(path);
            if (text) {
                result = std::shared_ptr<const TextAsset>(new TextAsset{name, std::move(text).Value()});
            } else {
                result = BadFile("The text asset \"" + name + "\": ", text);
            }
        }
        // The job only prepares this step; the load is completed when the queue runs it, after the
        // alive_ check.
        return [load, alive, result = std::move(result)]() mutable {
            if (!alive.expired()) {
                load.Complete(std::move(result));
            }
        };
    });
    return load;
}

// A cached load is returned whether finished or still running, so two requests for one key in the
// same frame share one job and one picture.
PictureLoad AssetCatalogue::LoadPicture(std::string_view key) {
    std::string name(key);
    if (auto cached = pictureCache_.find(name); cached != pictureCache_.end()) {
        return cached->second;
    }
    PictureLoad load;
    const PictureEntry* entry = pictures_.Find(key);
    // Cached before the job is posted, so that requests made while it runs find it. Unlisted keys
    // are not cached, and each request for one posts its own job.
    if (entry != nullptr) {
        // Failures are not kept, so a later request tries again.
        pictureCache_.emplace(name, load);
    }
    std::filesystem::path path = entry != nullptr ? folder_ / entry->file : std::filesystem::path();
    // `this` is captured for the completion alone, which uses it after the alive_ check. The job
    // body must not touch members, hence the copied decoder and path.
    jobs_.Post([this, load, name, path, known = entry != nullptr, decoder = decoder_,
                alive = std::weak_ptr<char>(alive_)]() -> JobQueue::Completion {
        Result<std::shared_ptr<const Picture>> result =
            Error::Absent("The picture \"" + name + "\" is not in the catalogue");
        if (known) {
            Result<std::string> bytes = ReadWholeFile(path);
            if (!bytes) {
                result = BadFile("The picture \"" + name + "\": ", bytes);
            } else if (!decoder) {
                result = Error{"The picture \"" + name + "\" cannot be decoded: no picture decoder is set"};
            } else {
                // Only measured here: the pixels are decoded when a renderer first draws the picture.
                Result<Picture> opened = decoder->Open(std::move(bytes).Value(), path.string());
                if (opened) {
                    // The picture stays mutable just long enough to receive its name, and is
                    // shared as const from then on.
                    auto picture = std::make_shared<Picture>(std::move(opened).Value());
                    picture->name = name;
                    result = std::shared_ptr<const Picture>(std::move(picture));
                } else {
                    result = Error::Corrupt("The picture \"" + name + "\": " + opened.ErrorMessage());
                }
            }
        }
        return [this, load, name, alive, result = std::move(result)]() mutable {
            if (alive.expired()) {
                return;
            }
            // Erased before the load completes, so a handler that asks for the same key again
            // starts a new load instead of getting the failed one. For an unlisted key there is
            // nothing to erase.
            if (!result) {
                pictureCache_.erase(name);
            }
            load.Complete(std::move(result));
        };
    });
    return load;
}

VectorAnimationLoad AssetCatalogue::LoadVectorAnimation(std::string_view key) {
    VectorAnimationLoad load;
    const std::string* file = animations_.Find(key);
    std::string name(key);
    std::filesystem::path path = file != nullptr ? folder_ / *file : std::filesystem::path();
    jobs_.Post([load, name, path, known = file != nullptr,
                alive = std::weak_ptr<char>(alive_)]() -> JobQueue::Completion {
        Result<std::shared_ptr<const VectorAnimation>> result =
            Error::Absent("The animation \"" + name + "\" is not in the catalogue");
        if (known) {
            Result<std::string> text = ReadWholeFile(path);
            if (!text) {
                result = BadFile("The animation \"" + name + "\": ", text);
            } else if (auto parsed = VectorAnimation::Parse(text.Value(), name)) {
                result = std::shared_ptr<const VectorAnimation>(std::move(parsed).Value());
            } else {
                result = Error::Corrupt("The animation \"" + name + "\": " + parsed.ErrorMessage());
            }
        }
        return [load, alive, result = std::move(result)]() mutable {
            if (!alive.expired()) {
                load.Complete(std::move(result));
            }
        };
    });
    return load;
}

// Starts or joins one LoadPicture per matching entry, then completes the list once all of them
// have finished. A label repeated within an entry still adds its picture once.
PictureListLoad AssetCatalogue::LoadPicturesWithLabel(std::string_view label) {
    PictureListLoad list;
    std::vector<PictureLoad> loads;
    for (const auto& [key, entry] : pictures_) {
        if (std::find(entry.labels.begin(), entry.labels.end(), label) != entry.labels.end()) {
            loads.push_back(LoadPicture(key));
        }
    }
    if (loads.empty()) {
        // Still through the queue, so the request never completes before the next frame.
        jobs_.Post([list, name = std::string(label)]() -> JobQueue::Completion {
            return [list, name]() mutable {
                list.Complete(Error::Absent("No picture carries the label \"" + name + "\""));
            };
        });
        return list;
    }
    // The handlers keep the results, never the loads themselves: a load's state holds its handlers, so a
    // handler holding the loads would keep them all alive for ever when one never completes.
    struct Gathered {
        std::size_t remaining = 0;
        std::vector<Result<std::shared_ptr<const Picture>>> results;
    };
    auto gathered = std::make_shared<Gathered>();
    // The full count is set before the first handler is attached, so a load that is already
    // finished cannot bring it to zero early.
    gathered->remaining = loads.size();
    gathered->results.assign(loads.size(), Error{});
    for (std::size_t index = 0; index < loads.size(); ++index) {
        // Results are stored by index, so the list follows catalogue order whatever order the
        // loads finish in. With three pictures the count goes 3, 2, 1, 0 and only the last arrival
        // goes on. A failure does not end the wait: if the third fails first and the first fails
        // later, the error reported is the first picture's.
        loads[index].OnCompleted([list, gathered, index](const auto& loaded) mutable {
            gathered->results[index] = loaded;
            if (--gathered->remaining > 0) {
                return;
            }
            std::vector<std::shared_ptr<const Picture>> pictures;
            for (const auto& each : gathered->results) {
                if (!each) {
                    list.Complete(each.Failure());
                    return;
                }
                pictures.push_back(each.Value());
            }
            list.Complete(std::move(pictures));
        });
    }
    return list;
}

// Registering a name again replaces its builder.
void AssetCatalogue::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

// Returns null for an unknown name. The pointer stays valid while other scenes are registered,
// since the map does not move its elements; registering the same name changes the builder it
// points to.
const SceneBuilder* AssetCatalogue::FindScene(std::string_view name) const {
    auto found = scenes_.find(std::string(name));
    return found == scenes_.end() ? nullptr : &found->second;
}

}  // namespace Engine
