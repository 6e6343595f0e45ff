#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/frontend/BikeCatalogue.h"
#include "game/frontend/TrySkinPanel.h"

namespace {

using game::BikeCatalogue;

struct BarsCase {
    int displayed;
    bool owned;
    int inUse;
    std::array<int, 4> lit, framed;
};

// The shop's bars: a bike not owned lights no more than the bike in use has (two comparisons the
// shop always drew its own way), and the frames mark the displayed bike's own levels.
TEST(BikeCatalogueTest, ShopBarsCompareWithTheBikeInUse) {
    for (const BarsCase& c : {
             BarsCase{6, false, 2, {2, 1, 1, 1}, {4, 3, 2, 1}},
             BarsCase{6, true, 2, {4, 3, 2, 1}, {4, 3, 2, 1}},
             BarsCase{3, false, 13, {2, 2, 1, 1}, {2, 2, 1, 1}},
             BarsCase{11, false, 8, {5, 4, 2, 2}, {5, 5, 5, 3}},
             BarsCase{12, false, 7, {4, 3, 3, 2}, {5, 5, 5, 4}},
             BarsCase{0, false, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
         }) {
        SCOPED_TRACE(::testing::Message() << "bike " << c.displayed << " against " << c.inUse);
        const auto bars = BikeCatalogue::ShopBars(c.displayed, c.owned, c.inUse);
        for (size_t a = 0; a < bars.size(); ++a) {
            EXPECT_EQ(bars[a].lit, c.lit[a]) << "attribute " << a;
            EXPECT_EQ(bars[a].framed, c.framed[a]) << "attribute " << a;
        }
    }
}

struct OfferCase {
    std::vector<int> locked;
    int lastBefore;
    int offered;
    int lastAfter;
};

// Successive trial offers run through the locked bikes in increasing order and start again.
TEST(TrySkinOfferTest, RunsThroughTheLockedBikesInOrder) {
    for (const OfferCase& c : {
             OfferCase{{3, 7, 12}, 0, 3, 3},
             OfferCase{{3, 7, 12}, 3, 7, 7},
             OfferCase{{3, 7, 12}, 7, 12, 0},
             OfferCase{{3, 5}, 12, 3, 3},
             OfferCase{{9}, 9, 9, 9},
             OfferCase{{}, 4, 0, 4},
         }) {
        int last = c.lastBefore;
        EXPECT_EQ(game::TrySkinPanel::NextOffer(c.locked, last), c.offered) << "after " << c.lastBefore;
        EXPECT_EQ(last, c.lastAfter) << "after " << c.lastBefore;
    }
}

}  // namespace
