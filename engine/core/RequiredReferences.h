#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class Component;

// The reference fields a component cannot work without. A component names them in RequireReferences, and
// the scene build checks them as soon as the builder returns, so a missing one fails the build there,
// naming the component and the field, instead of failing at first use deep in play.
class RequiredReferences {
public:
    template <class T>
    void Require(std::string_view field, const Ref<T>& reference) {
        if (!reference) {
            missing_.emplace_back(field);
        }
    }

    // Throws MissingReferenceError for the first of `components` with a required reference not set.
    static void Check(std::span<Component* const> components);

private:
    std::vector<std::string> missing_;
};

}  // namespace Engine
