/*
 * Measures and rasterises text with SDL_ttf in four DejaVu faces, keeping one open font per face
 * and pixel size. The constructor finds all four files or keeps none. Each text method gets its
 * font through Font; when that is null, measuring falls back on estimates and Render gives no
 * surface, so layout can go on without fonts.
 */
#include "engine/render/SdlFontEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/SessionContext.h"

namespace Engine {
namespace {

// Bold adds 1 and italic 2, so bold italic is 3. Both tables below, files_ and the bit tests in
// the constructor rely on this order.
int FaceIndex(FontFace face) {
    return (face.bold ? 1 : 0) + (face.italic ? 2 : 0);
}

constexpr const char* fileNames[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                      "DejaVuSans-BoldOblique.ttf"};
constexpr const char* fontconfigPatterns[4] = {"DejaVu Sans", "DejaVu Sans:bold", "DejaVu Sans:oblique",
                                               "DejaVu Sans:bold:oblique"};

std::filesystem::path AskFontconfig(FontFace face) {
    std::string command =
        std::string("fc-match -f '%{file}' '") + fontconfigPatterns[FaceIndex(face)] + "' 2>/dev/null";
    // The deleter closes the pipe on every path out, and is not called when popen fails.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return {};
    }
    std::string output;
    char buffer[512];
    // A path longer than the buffer arrives in pieces and is joined here. The format string asks
    // for no newline, so the output can be used as a path as it is.
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    // fontconfig answers with its nearest match; only the real face will do.
    std::filesystem::path file(output);
    return file.filename() == fileNames[FaceIndex(face)] ? file : std::filesystem::path();
}

}  // namespace

// Tries the folder from the environment, then Debian's font folder, then fontconfig. A folder
// without the wanted file falls through to the next place, and the error_code overload makes a
// failed lookup read as false where the other would throw.
std::filesystem::path SdlFontEngine::FindFontFile(FontFace face) {
    const char* name = fileNames[FaceIndex(face)];
    std::error_code error;
    if (const char* folder = std::getenv("NARRATIVE_FONT_DIR"); folder != nullptr && *folder != '\0') {
        std::filesystem::path file = std::filesystem::path(folder) / name;
        if (std::filesystem::is_regular_file(file, error)) {
            return file;
        }
    }
    std::filesystem::path debian = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name;
    if (std::filesystem::is_regular_file(debian, error)) {
        return debian;
    }
    return AskFontconfig(face);
}

SdlFontEngine::SdlFontEngine() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("Text cannot be drawn: SDL_ttf does not start: {}", TTF_GetError());
        return;
    }
    for (int i = 0; i < 4; ++i) {
        files_[static_cast<std::size_t>(i)] = FindFontFile({(i & 1) != 0, (i & 2) != 0});
    }
    for (int i = 0; i < 4; ++i) {
        if (files_[static_cast<std::size_t>(i)].empty()) {
            Log::Error(
                "Font {} is missing (install fonts-dejavu-core and fonts-dejavu-extra, or set "
                "NARRATIVE_FONT_DIR); text is not drawn",
                fileNames[i]);
            // One missing face drops all four, so text is never drawn in some styles and absent in
            // others.
            files_ = {};
            return;
        }
    }
}

_TTF_Font* SdlFontEngine::Font(FontFace face, int pixelSize) {
    if (!HasFonts()) {
        return nullptr;
    }
    std::pair<int, int> key{FaceIndex(face), pixelSize};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second.get();
    }
    SdlOwner<TTF_Font> font(TTF_OpenFont(files_[static_cast<std::size_t>(key.first)].c_str(), pixelSize));
    if (!font) {
        Log::Error("Font {} cannot be opened: {}", files_[static_cast<std::size_t>(key.first)].string(),
                   TTF_GetError());
    }
    // A font that failed to open is stored as null too, so later calls for that face and size
    // return null without trying or logging again.
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

float SdlFontEngine::MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) {
    TTF_Font* font = Font(face, pixelSize);
    if (font == nullptr) {
        // An estimate of 0.55 of the pixel size per byte: 10 bytes at size 20 give 110. A
        // character of several UTF-8 bytes counts once for each byte.
        return static_cast<float>(utf8.size()) * static_cast<float>(pixelSize) * 0.55f;
    }
    // SDL_ttf needs a terminated string, which a string_view does not promise. The member buffer
    // keeps its capacity between calls.
    scratch_.assign(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &width, &height) != 0) {
        return 0;
    }
    return static_cast<float>(width);
}

FontMetrics SdlFontEngine::Metrics(FontFace face, int pixelSize) {
    TTF_Font* font = Font(face, pixelSize);
    if (font == nullptr) {
        float size = static_cast<float>(pixelSize);
        return {size * 0.76f, size * 0.24f, size * 1.17f};
    }
    // SDL_ttf reports the descent as a negative number; the sign is turned because FontMetrics
    // holds it as a positive distance below the baseline, as the fallback above does.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

SdlOwner<SDL_Surface> SdlFontEngine::Render(std::string_view utf8, FontFace face, int pixelSize) {
    TTF_Font* font = Font(face, pixelSize);
    if (font == nullptr || utf8.empty()) {
        return nullptr;
    }
    scratch_.assign(utf8);
    // White glyphs with their shape in the alpha channel can be tinted to any colour later. A
    // failed rendering gives null, just as empty text does.
    return SdlOwner<SDL_Surface>(
        TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255}));
}

SdlFontEngine& SdlFontEngine::Shared() {
    return SessionContext::Current().Get<SdlFontEngine>();
}

}  // namespace Engine
