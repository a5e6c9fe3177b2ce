#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/SdlDeleter.h"
#include "engine/ui/FontEngine.h"

namespace Engine {

// DejaVu Sans in its four real faces (regular, bold, oblique, bold oblique) through SDL_ttf, one font object
// per face and pixel size, used both to measure and to draw. The files are looked for in the folder that
// NARRATIVE_FONT_DIR names, then in Debian's DejaVu folder, then through fontconfig. Without them text is
// measured roughly and drawn as nothing, and the log says so once.
class SdlFontEngine final : public FontEngine {
public:
    SdlFontEngine();
    SdlFontEngine(const SdlFontEngine&) = delete;
    SdlFontEngine& operator=(const SdlFontEngine&) = delete;

    float MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) override;
    FontMetrics Metrics(FontFace face, int pixelSize) override;

    // White text with alpha, for tinting; null without fonts or for empty text.
    SdlOwner<SDL_Surface> Render(std::string_view utf8, FontFace face, int pixelSize);

    // The running session's, which its labels measure with (the runtime hands it to them) and its renderers
    // draw with; made on first use, closed with the session.
    static SdlFontEngine& Shared();

    bool HasFonts() const { return !files_[0].empty(); }
    static std::filesystem::path FindFontFile(FontFace face);

private:
    _TTF_Font* Font(FontFace face, int pixelSize);

    std::array<std::filesystem::path, 4> files_;
    // Null where the face could not be opened at that size, so that it is tried once.
    std::map<std::pair<int, int>, SdlOwner<_TTF_Font>> fonts_;
    std::string scratch_;  // SDL_ttf wants terminated strings
};

}  // namespace Engine
