/*
 * Turns the bytes of a picture file into a sized picture record, and later into pixels. Opening
 * sorts vector from bitmap input, then tries to learn a vector picture's size from the text of its
 * root tag alone; where that yields nothing, and for every bitmap, it decodes the whole picture
 * once just for its dimensions. The methods are const and keep no state, so each rasterising
 * starts again from the source bytes.
 */
#include "engine/render/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/base/FloatChars.h"
#include "engine/render/SdlDeleter.h"

namespace Engine {
namespace {

// Either sign is enough: the name's ending, matched in lower case only, or an opening tag near the
// start. The drawer relies on the first by adding ".svg" to a picture's name.
bool LooksLikeSvg(std::string_view bytes, std::string_view fileName) {
    if (fileName.size() >= 4 && fileName.substr(fileName.size() - 4) == ".svg") {
        return true;
    }
    // A tag that starts after a longer prologue than this is not seen, and then the name alone
    // decides.
    return bytes.substr(0, 256).find("<svg") != std::string_view::npos;
}

// The value of `name` in the start tag `tag`; none when the attribute is missing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // A hit inside a longer name is passed over and the search goes on one character later: in
    // `<svg stroke-width="2" width="64">` the first "width" follows a hyphen, the second a space,
    // so the value is 64.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0;
        std::size_t equals = at + name.size();
        while (equals < tag.size() && std::isspace(static_cast<unsigned char>(tag[equals])) != 0) {
            ++equals;
        }
        if (!startsWord || equals + 1 >= tag.size() || tag[equals] != '=') {
            continue;
        }
        std::size_t quote = tag.find_first_of("\"'", equals + 1);
        if (quote == std::string_view::npos) {
            return std::nullopt;
        }
        std::size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        // The closing quote is of the same kind as the opening one, so the other kind may occur
        // within the value.
        return tag.substr(quote + 1, end - quote - 1);
    }
    return std::nullopt;
}

// A length in pixels: a number, optionally followed by "px"; none for other units, which the rasteriser
// converts in its own way.
std::optional<float> PlainLength(std::string_view text) {
    float value = 0;
    auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), value);
    std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    // "64" and "64px" give 64, while "50%" and "10mm" give none. Writing the test as !(value > 0)
    // turns away NaN along with zero and negative numbers.
    if (error != std::errc() || !(value > 0) || (!unit.empty() && unit != "px")) {
        return std::nullopt;
    }
    return value;
}

// The size the rasteriser gives an SVG drawn at its natural size, read from the root element: its width and
// height, or without them its view box. None where it would have to measure the drawing itself.
std::optional<std::pair<int, int>> SvgSize(std::string_view bytes) {
    std::size_t start = bytes.find("<svg");
    std::size_t end = start == std::string_view::npos ? start : bytes.find('>', start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view tag = bytes.substr(start, end - start);
    auto width = Attribute(tag, "width");
    auto height = Attribute(tag, "height");
    std::optional<float> w;
    std::optional<float> h;
    // With only one of the two present neither branch sets a size, so the result is none and the
    // caller decodes the picture instead.
    if (width && height) {
        w = PlainLength(*width);
        h = PlainLength(*height);
    } else if (auto box = Attribute(tag, "viewBox"); box && !width && !height) {
        float numbers[4] = {};
        const char* at = box->data();
        const char* last = box->data() + box->size();
        // The four numbers are left, top, width and height, parted by spaces or commas; only the
        // last two are used. "0 0 24 12.5" gives 24 x 13 after rounding up.
        for (float& number : numbers) {
            while (at < last && (std::isspace(static_cast<unsigned char>(*at)) != 0 || *at == ',')) {
                ++at;
            }
            auto [next, error] = FloatFromChars(at, last, number);
            if (error != std::errc()) {
                return std::nullopt;
            }
            at = next;
        }
        w = numbers[2] > 0 ? std::optional(numbers[2]) : std::nullopt;
        h = numbers[3] > 0 ? std::optional(numbers[3]) : std::nullopt;
    }
    if (!w || !h) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(std::ceil(*w)), static_cast<int>(std::ceil(*h))};
}

}  // namespace

Result<Picture> SdlPictureDecoder::Open(std::string bytes, std::string_view fileName) const {
    Picture picture;
    picture.vector = LooksLikeSvg(bytes, fileName);
    // A size found here means the drawing itself is not decoded yet, so damage further inside
    // shows up only when it is rasterised.
    if (auto size = picture.vector ? SvgSize(bytes) : std::nullopt) {
        std::tie(picture.width, picture.height) = *size;
    } else {
        auto decoded = Rasterise(bytes, fileName, SDL_PIXELFORMAT_RGBA32);
        if (!decoded) {
            return decoded.Failure();
        }
        picture.width = decoded.Value()->w;
        picture.height = decoded.Value()->h;
    }
    // Moved last, since the sizing and decoding above still read from these bytes.
    picture.source = std::move(bytes);
    return picture;
}

Result<SdlOwner<SDL_Surface>> SdlPictureDecoder::Rasterise(std::string_view bytes, std::string_view fileName,
                                                           std::uint32_t format, int width,
                                                           int height) const {
    // The stream reads the caller's memory without copying it, so `bytes` has to stay alive until
    // loading is done. Empty input gives no stream and ends in the error below.
    SdlOwner<SDL_RWops> stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream) {
        return Error{std::string(fileName) + ": " + SDL_GetError()};
    }
    // The 0 tells SDL_image to leave the stream open, because its owner above closes it; a 1 would
    // close it twice. Width and height matter to the vector branch only.
    SdlOwner<SDL_Surface> loaded(LooksLikeSvg(bytes, fileName)
                                     ? IMG_LoadSizedSVG_RW(stream.get(), width, height)
                                     : IMG_Load_RW(stream.get(), 0));
    if (!loaded) {
        return Error::Corrupt(std::string(fileName) + " cannot be decoded: " + IMG_GetError());
    }
    // Handing the surface over as it is saves a second pixel buffer when the decoder already
    // produced the wanted format.
    if (loaded->format->format == format) {
        return loaded;
    }
    SdlOwner<SDL_Surface> converted(SDL_ConvertSurfaceFormat(loaded.get(), format, 0));
    if (!converted) {
        return Error{std::string(fileName) + " cannot be converted: " + SDL_GetError()};
    }
    return converted;
}

}  // namespace Engine
