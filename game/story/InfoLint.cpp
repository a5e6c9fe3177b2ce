/*
 * Goes through the info passages in document order and gathers findings for the caller instead of
 * stopping at the first; an empty result means nothing was found.
 */
#include "game/story/InfoLint.h"

#include <set>
#include <string>

#include "game/choices/InfoEngine.h"

namespace Game {

std::vector<StoryLintFinding> LintInfoDocument(const ParsedStory& info,
                                               const std::function<bool(std::string_view)>& hasPicture) {
    std::vector<StoryLintFinding> findings;
    for (const auto& [name, passage] : info.levels) {
        const auto assignments = InfoEngine::Assignments(passage["text"].GetString());
        if (assignments.empty()) {
            findings.push_back({name, "assigns nothing, so its preview shows no rows"});
        }
        // Made afresh for each passage, so the same key in two passages is no finding. A key
        // assigned three times in one passage is reported twice, once for each repeat.
        std::set<std::string, std::less<>> seen;
        for (const auto& [key, value] : assignments) {
            if (!seen.insert(key).second) {
                findings.push_back({name, "assigns \"" + key + "\" twice"});
            }
            if (key == "Image" && !hasPicture(value)) {
                findings.push_back(
                    {name, "shows the picture \"" + value + "\", which is not a picture of the catalogue"});
            }
        }
    }
    return findings;
}

}  // namespace Game
