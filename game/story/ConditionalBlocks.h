#pragma once

#include "engine/json/JsonValue.h"
#include "game/persistence/Value.h"
#include "game/story/BlockKeys.h"
#include "game/story/ConditionMatcher.h"

namespace Game {

// Which conditional blocks of a passage apply.
enum class BlockRule {
    // Every applying block of "if", in order, comparing text forms; then every "else" block when no block
    // has applied since the last run of conditions began. Resolution and the choices follow it.
    EveryApplying,
    // The first applying block of "if" only, where only a condition written as a JSON string can match; then
    // every "else" block when no block applied at all. The info links follow it.
    FirstApplying,
};

// Calls `visit(block, kind)` for each block of `passage` that applies under `savedData` by `rule`, in order.
// A passage without "if" has none, and its "else" is then not consulted either.
template <class Visit>
void ForEachApplyingBlock(Engine::JsonValue passage, const ValueMap& savedData, BlockRule rule,
                          Visit&& visit) {
    const Engine::JsonValue blocks = passage["if"];
    if (blocks.IsMissing()) {
        return;
    }
    const bool first = rule == BlockRule::FirstApplying;
    ConditionMatcher matcher(savedData, first ? ConditionMatcher::Comparison::StringsOnly
                                              : ConditionMatcher::Comparison::TextForm);
    bool anyApplied = false;
    for (Engine::JsonValue block : blocks.GetElements()) {
        if (!matcher.Applies(block)) {
            continue;
        }
        anyApplied = true;
        visit(block, BlockKind::If);
        if (first) {
            return;
        }
    }
    if (first ? anyApplied : matcher.Applied()) {
        return;
    }
    for (Engine::JsonValue block : passage["else"].GetElements()) {
        visit(block, BlockKind::Else);
    }
}

}  // namespace Game
