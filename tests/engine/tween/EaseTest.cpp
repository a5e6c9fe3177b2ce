/*
 * Checks the easing curves through Evaluate, both as a table of known points and as rules that
 * hold across the whole list from AllEases. The rules cover end points, mirroring between family
 * members, and names that convert to text and back. The family test depends on the order of that
 * list, so adding or moving a curve affects it as well as the count checked at the end.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // Exact comparison is deliberate: a curve built on powers or sines must still land on 0
        // and 1 without rounding residue.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // A tween's last step can overshoot its duration a little.
        EXPECT_EQ(Evaluate(ease, -0.25f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.25f), 1.0f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::InBack, 0.5f, -0.0876975f},
        // The in-out back curve has its own, larger overshoot.
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        // Each half of the in-out elastic curve wobbles with a period of 0.45, not 0.3.
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.25f, 0.4726563f},
    };
    // The expected values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
    // InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f);
    }
}

// Out is In played backwards, and In-Out is symmetric about its midpoint, which is 0.5.
TEST(EaseTest, OutMirrorsInAndInOutIsSymmetric) {
    // Dropping the first entry leaves 30 curves, which the loop reads as consecutive In, Out,
    // In-Out triples.
    const auto families = AllEases().subspan(1);
    ASSERT_EQ(families.size() % 3, 0u);
    for (std::size_t i = 0; i < families.size(); i += 3) {
        const Ease in = families[i];
        const Ease out = families[i + 1];
        const Ease inOut = families[i + 2];
        SCOPED_TRACE(std::string(EaseName(in)));
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-6f);
        // Samples run 0.05, 0.15 up to 0.95, so the clamped ends are never reached.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5f) << "t=" << t;
            EXPECT_NEAR(Evaluate(inOut, t), 1.0f - Evaluate(inOut, 1.0f - t), 1e-5f) << "t=" << t;
        }
    }
}

TEST(EaseTest, BackCurvesLeaveTheUnitRange) {
    float highestOut = 0;
    float lowestIn = 0;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        highestOut = std::max(highestOut, Evaluate(Ease::OutBack, t));
        lowestIn = std::min(lowestIn, Evaluate(Ease::InBack, t));
    }
    // The classic 1.70158 overshoot goes about 10% past the target.
    EXPECT_NEAR(highestOut, 1.1f, 0.005f);
    // Steps of 0.01 may miss the exact extreme, hence the loose tolerance.
    EXPECT_NEAR(lowestIn, -0.1f, 0.005f);
}

TEST(EaseTest, NamesRoundTripAndAreDistinct) {
    std::set<std::string_view> names;
    for (Ease ease : AllEases()) {
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
        names.insert(EaseName(ease));
    }
    // The set drops duplicates, so equal sizes mean that no two curves share a name.
    EXPECT_EQ(names.size(), AllEases().size());
    EXPECT_EQ(AllEases().size(), 31u);
    EXPECT_EQ(EaseName(Ease::InOutBack), "InOutBack");
    // Matching is exact: case, punctuation, trailing space and a missing direction each make a
    // name unknown.
    for (std::string_view unknown : {"", "outquad", "out-quad", "OutQuad ", "Quad"}) {
        EXPECT_EQ(EaseFromName(unknown), std::nullopt) << '"' << unknown << '"';
    }
}

}  // namespace
}  // namespace Engine
