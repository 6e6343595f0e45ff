#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/art/BikeArt.h"

using engine::Color;

namespace {

float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Schemes are told apart by the two colours that cover most of the bike.
constexpr float kDistinct = 0.3f;
// Graphics that vanish into the bodywork, and a kit that vanishes into its trim, are no scheme at all.
constexpr float kContrast = 0.35f;

TEST(BikePaletteTest, EighteenNamedSchemesThatLookApart) {
    std::set<std::string> names;
    for (int id = 1; id <= game::kBikePaletteCount; ++id) {
        const game::BikeColours& p = game::BikePalette(id);
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(names.insert(p.name).second) << "name used twice";
        EXPECT_GT(Distance(p.body, p.accent), kContrast) << "accent lost on the body";
        EXPECT_GT(Distance(p.rider.suit, p.rider.trim), kContrast) << "trim lost on the suit";
        for (int other = 1; other < id; ++other) {
            const game::BikeColours& q = game::BikePalette(other);
            const float d = std::hypot(Distance(p.body, q.body), Distance(p.accent, q.accent));
            EXPECT_GT(d, kDistinct) << "too close to " << q.name;
        }
    }
    EXPECT_EQ(names.size(), 18u);
}

TEST(BikePaletteTest, IdsOutOfRangeTakeTheNearestScheme) {
    struct Case {
        int id, expected;
    };
    for (Case c : {Case{0, 1}, Case{-4, 1}, Case{19, 18}, Case{1000, 18}}) {
        EXPECT_EQ(&game::BikePalette(c.id), &game::BikePalette(c.expected)) << c.id;
    }
}

}  // namespace
