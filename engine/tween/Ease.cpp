/*
 * Maps tween progress from 0 to 1 onto easing curves, and converts curves to and from their names.
 * Evaluate settles both ends itself and hands the values strictly between them to EvaluateInside,
 * which computes in double precision. One table in enumerator order serves the name lookups and
 * the list of all curves, and a compile-time check holds it to that order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

struct NamedEase {
    Ease ease;
    std::string_view name;
};

// A new curve needs its row at the position of its enumerator and a larger array size, because
// EaseName reads by position.
constexpr std::array<NamedEase, 31> namedEases{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},         {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},         {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},     {Ease::InOutBounce, "InOutBounce"},
}};

// Derived from the table at compile time, so AllEases can return a span over static storage that
// stays valid.
constexpr std::array<Ease, namedEases.size()> allEases = [] {
    std::array<Ease, namedEases.size()> eases{};
    for (std::size_t i = 0; i < eases.size(); ++i) {
        eases[i] = namedEases[i].ease;
    }
    return eases;
}();

// The table is indexed by the enumerator's value.
constexpr bool TableMatchesEnum() {
    for (std::size_t i = 0; i < namedEases.size(); ++i) {
        if (static_cast<std::size_t>(namedEases[i].ease) != i) {
            return false;
        }
    }
    return static_cast<std::size_t>(Ease::InOutBounce) + 1 == namedEases.size();
}
static_assert(TableMatchesEnum());

constexpr double pi = std::numbers::pi;
constexpr double backOvershoot = 1.70158;
// Each half of the in-out curve is drawn at half height, so it needs a larger constant, about
// 2.595, to swing past the ends by the same 10% or so as InBack and OutBack.
constexpr double inOutBackOvershoot = backOvershoot * 1.525;
constexpr double elasticPeriod = 0.3;
// The in-out curve stretches each half over half the time, so its wobble gets a longer period.
constexpr double inOutElasticPeriod = elasticPeriod * 1.5;

// Four parabolas of the same steepness, each meeting the next at height 1. Since n equals d * d,
// the first reaches 1 at t = 1/d. Each later one is shifted to the middle of its interval and
// raised to its lowest point: t = 0.5 falls in the second and gives 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// A sine wave whose height grows from about 0.001 at t = 0 to 1 at t = 1. The quarter-period shift
// puts the sine at -1 when t = 1, so with the leading minus the curve ends exactly at 1.
double InElastic(double t, double period) {
    const double shift = period / 4;
    return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - shift) * 2 * pi / period);
}

// The three shapes of a power curve t^power.
double InPower(double t, int power) { return std::pow(t, power); }
double OutPower(double t, int power) { return 1 - std::pow(1 - t, power); }
double InOutPower(double t, int power) {
    return t < 0.5 ? std::pow(2 * t, power) / 2 : 1 - std::pow(2 - 2 * t, power) / 2;
}

// Expects t strictly between 0 and 1; beyond that range the Circ square roots could take a
// negative argument. Many Out curves are the In curve turned around, 1 - In(1 - t).
double EvaluateInside(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * pi)) / 2;
        case Ease::InExpo: return std::pow(2.0, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, 10 - 20 * t)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (1 + std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t))) / 2;
        // Goes below 0 before rising: t = 0.5 gives about -0.088. Callers must accept results
        // outside 0 to 1 from the Back and Elastic curves.
        case Ease::InBack: return t * t * ((backOvershoot + 1) * t - backOvershoot);
        case Ease::OutBack: {
            const double u = t - 1;
            return 1 + u * u * ((backOvershoot + 1) * u + backOvershoot);
        }
        case Ease::InOutBack: {
            const double c = inOutBackOvershoot;
            if (t < 0.5) {
                const double u = 2 * t;
                return u * u * ((c + 1) * u - c) / 2;
            }
            // Here u runs from -1 to 0, so this half starts at 0.5, where the first one ends, and
            // finishes at 1.
            const double u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InElastic: return InElastic(t, elasticPeriod);
        case Ease::OutElastic: return 1 - InElastic(1 - t, elasticPeriod);
        case Ease::InOutElastic:
            return t < 0.5 ? InElastic(2 * t, inOutElasticPeriod) / 2
                           : 1 - InElastic(2 - 2 * t, inOutElasticPeriod) / 2;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no case; with asserts compiled out it is treated as
    // Linear.
    assert(false && "Evaluate: unknown Ease value");
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends: Expo and Elastic only approach them, and a tween must land on its target.
    if (!(t > 0)) {
        // The negated test also catches NaN, which therefore yields 0.
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return static_cast<float>(EvaluateInside(ease, t));
}

std::span<const Ease> AllEases() { return allEases; }

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // The value must be a real enumerator, since the lookup below has no bounds check of its own
    // once asserts are compiled out.
    assert(index < namedEases.size() && "EaseName: unknown Ease value");
    return namedEases[index].name;
}

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const NamedEase& entry : namedEases) {
        if (entry.name == name) {
            return entry.ease;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
