#include "engine/ui/Label.h"

#include "engine/core/RectTransform.h"
#include "engine/core/RuntimeContext.h"
#include "engine/text/RichText.h"

namespace Engine {

float Label::PreferredWidth() const {
    return LayoutFor(std::nullopt, unwrapped_).Width();
}

float Label::PreferredHeight() const {
    return Layout().Height();
}

const TextLayout& Label::Layout() const {
    if (!wrap) {
        return LayoutFor(std::nullopt, unwrapped_);
    }
    return LayoutFor(Rect().Width(), wrapped_);
}

FontEngine& Label::Fonts() const {
    return fonts != nullptr ? *fonts : Context().Fonts();
}

const TextLayout& Label::LayoutFor(std::optional<float> wrapWidth, std::optional<Cache>& cache) const {
    FontEngine& engine = Fonts();
    if (!cache || cache->text != text || cache->fontSize != fontSize || cache->richText != richText ||
        cache->wrapWidth != wrapWidth || cache->fonts != &engine) {
        cache = Cache{text,
                      fontSize,
                      richText,
                      wrapWidth,
                      &engine,
                      TextLayout::Build(richText ? ParseRichText(text) : ParsePlainText(text), engine,
                                        fontSize, wrapWidth)};
    }
    return cache->layout;
}

}  // namespace Engine
