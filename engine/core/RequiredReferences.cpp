/*
 * Lets each component report its unset references into a fresh collector, and throws at the first
 * component that has some, naming all of its missing fields at once.
 */
#include "engine/core/RequiredReferences.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

void RequiredReferences::Check(std::span<Component* const> components) {
    for (Component* component : components) {
        RequiredReferences required;
        component->RequireReferences(required);
        if (required.missing_.empty()) {
            continue;
        }
        // Two missing fields a and b read: references "a", "b" are not set.
        throw MissingReferenceError(fmt::format(
            "{} on \"{}\": the required reference{} \"{}\" {} not set", TypeName(typeid(*component)),
            component->GetObject().Name(), required.missing_.size() == 1 ? "" : "s",
            fmt::join(required.missing_, "\", \""), required.missing_.size() == 1 ? "is" : "are"));
    }
}

}  // namespace Engine
