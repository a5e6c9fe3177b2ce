/*
 * Lays text out through TextLayout and keeps the results in two caches, one wrapped and one
 * unwrapped. PreferredWidth uses the unwrapped one, while Layout and PreferredHeight pick by
 * `wrap`, so asking for width and height in turn throws neither layout away. LayoutFor rebuilds a
 * cache when an input differs; TakeLayoutChange compares against its own copy of the inputs and
 * leaves the caches alone.
 */
#include "engine/ui/Label.h"

#include "engine/core/RectTransform.h"
#include "engine/core/RuntimeContext.h"
#include "engine/text/RichText.h"

namespace Engine {

float Label::PreferredWidth() const {
    return LayoutFor(std::nullopt, unwrapped_).Width();
}

std::string Label::ReadableText() const {
    return richText ? StripTags(text) : text;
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

bool Label::TakeLayoutChange() {
    // Compared in place: a text copied every frame would cost what this saves.
    if (measured_ && measured_->text == text && measured_->fontSize == fontSize &&
        measured_->richText == richText && measured_->wrap == wrap && measured_->enabled == enabled &&
        measured_->fonts == fonts) {
        return false;
    }
    measured_ = Measured{text, fontSize, richText, wrap, enabled, fonts};
    return true;
}

FontEngine& Label::Fonts() const {
    return fonts != nullptr ? *fonts : Context().Fonts();
}

// The returned reference points into `cache`, so its contents last only until that cache is
// rebuilt.
const TextLayout& Label::LayoutFor(std::optional<float> wrapWidth, std::optional<Cache>& cache) const {
    FontEngine& engine = Fonts();
    // Compares the engine actually in use, so a switch of the runtime's own engine also rebuilds.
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
