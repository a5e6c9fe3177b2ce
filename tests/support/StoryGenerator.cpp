/*
 * Makes a random story of a given length by drawing each passage's keys, texts and links from
 * fixed lists and writing them through StoryBuilder. Passages are named by index, and links work
 * out their target's name the same way, so a link can be written before its target is. The choices
 * use up numbers from one generator, so adding, removing or moving a draw changes what follows it
 * for a given seed.
 */
#include "tests/support/StoryGenerator.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "tests/support/StoryBuilder.h"

namespace Testing {

namespace {

// A small generator of our own, so that a seed gives the same story with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // A SplitMix64 step: the state grows by a fixed amount and a mixed copy of it is returned, so
    // a seed of 0 works as well as another. Overflow simply wraps, as the arithmetic is unsigned.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // The bound must not be 0, as it is the divisor; the result runs from 0 to bound - 1.
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    // Chance(20) is true for draws 0 to 19 of 0 to 99. One number is used up whatever the answer.
    bool Chance(std::size_t percent) { return Below(100) < percent; }
    template <class T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[Below(N)];
    }

private:
    std::uint64_t state_;
};

constexpr std::array<std::string_view, 32> Words = {
    "я",      "ты",      "она",      "мы",      "сегодня",    "снова",   "никогда", "может",
    "быть",   "город",   "редакция", "новости", "подписчики", "деньги",  "видео",   "канал",
    "ночью",  "утром",   "тихо",     "громко",  "смотрит",    "говорит", "думаю",   "знаешь",
    "правда", "история", "улица",    "окно",    "кофе",       "работа",  "мечта",   "завтра"};
constexpr std::array<std::string_view, 6> Speakers = {"Анна", "Борис", "Виктор", "Ты", "Мама", "Редактор"};
constexpr std::array<std::string_view, 5> Characters = {"anna", "boris", "viktor", "you", "editor"};
constexpr std::array<std::string_view, 5> Backgrounds = {"bg_office", "bg_street", "bg_flat", "bg_cafe",
                                                         "bg_studio"};
// "left" is listed twice, so it is drawn about half of the time.
constexpr std::array<std::string_view, 4> Sides = {"left", "right", "left", "none"};
constexpr std::array<std::string_view, 3> Genders = {"girl", "boy", "other"};
constexpr std::array<std::string_view, 4> Flags = {"met_anna", "took_job", "lied_to_boris", "has_camera"};
constexpr std::array<std::string_view, 5> CostKeys = {"money", "diamonds", "audience", "subscribers",
                                                      "rating"};

std::string Sentence(Random& random, std::size_t words) {
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += random.Pick(Words);
    }
    text += random.Chance(20) ? "?" : ".";
    return text;
}

// For 5 passages the names are Start, scene_1, scene_2, scene_3 and end.
std::string SceneName(std::size_t index, std::size_t passageCount) {
    if (index == 0) {
        return "Start";
    }
    if (index + 1 == passageCount) {
        return "end";
    }
    return "scene_" + std::to_string(index);
}

}  // namespace

std::string StoryGenerator::Generate(std::size_t passageCount, std::uint32_t seed) {
    assert(passageCount >= 2 && "a story needs a start and an end");
    Random random(seed);
    StoryBuilder story;
    for (std::size_t index = 0; index < passageCount; ++index) {
        auto passage = story.Passage(SceneName(index, passageCount));
        passage.Set("type", random.Pick(Sides)).Set("character", random.Pick(Characters));
        if (random.Chance(40)) {
            passage.Set("background", random.Pick(Backgrounds));
        }
        if (random.Chance(70)) {
            passage.Set("speaking_character", random.Pick(Speakers));
        }
        // Some texts carry markup and a {0} placeholder, with a number from 0 to 999 stored under
        // the key "0" of the same passage.
        if (random.Chance(15)) {
            passage
                .Text("<b>" + Sentence(random, 3) + "</b> " + Sentence(random, 6 + random.Below(8)) + " {0}")
                .Set("0", static_cast<int>(random.Below(1000)));
        } else {
            passage.Text(Sentence(random, 7 + random.Below(12)));
        }
        if (random.Chance(30)) {
            // Costs come both as JSON numbers and as number texts.
            auto amount = -static_cast<int>(10 * (1 + random.Below(20)));
            if (random.Chance(50)) {
                passage.Set(random.Pick(CostKeys), amount);
            } else {
                passage.Set(random.Pick(CostKeys), std::to_string(amount));
            }
        }
        if (random.Chance(20)) {
            passage.Set(random.Pick(Flags), random.Chance(50));
        }
        if (random.Chance(20)) {
            // A choice among values of one saved key, with "else" as the fallback.
            auto block = passage.If().Condition("you", random.Pick(Genders)).Text(" " + Sentence(random, 4));
            // The block is a copy of the handle but points to the same node, so this value lands
            // in the block just added.
            if (random.Chance(50)) {
                block.Set("money", static_cast<int>(random.Below(100)));
            }
            // This becomes a second element of the same "if" array; its condition is one object
            // with two keys.
            passage.If()
                .Condition({{"you", random.Pick(Genders)}, {random.Pick(Flags), true}})
                .Set("background", random.Pick(Backgrounds));
            passage.Else().Text(Sentence(random, 5));
        }
        if (index + 1 < passageCount) {
            std::size_t choices = 1 + random.Below(3);
            for (std::size_t choice = 0; choice < choices; ++choice) {
                // Targets lie 1 to 20 passages ahead but stop at the last one: from index 90 of
                // 100 passages, a draw of 14 gives min(99, 105) = 99, the end. As these links only
                // go forward, a walk along them cannot loop before it reaches the end.
                std::size_t target = std::min(passageCount - 1, index + 1 + random.Below(20));
                passage.Link(Sentence(random, 2 + random.Below(3)), SceneName(target, passageCount));
            }
            if (random.Chance(10)) {
                passage.InfoLink("info_" + std::to_string(random.Below(50)));
            }
        } else {
            // As the shipped stories end, so that a walk of any length goes round again.
            passage.Link("Play again", "Start");
        }
    }
    return story.Build();
}

}  // namespace Testing
