/*
 * Dresses the three podium places from the finish order. ChangeSkin walks the first three
 * finishers and hands each to the method for its place, which goes through DressColour to pick the
 * bike and Dress to switch the models. When the player finished and others are not in yet, the
 * places behind are filled with derived opponent colours. A player on a trial bike is never
 * dressed.
 */
#include "game/battle/PrizePlatformMsg.h"

#include "engine/core/GameObject.h"
#include "game/art/ScreenArt.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/Finish.h"

namespace game {

using G = GlobalValuesManager;

namespace {

// The colour after this one, round the four: blue, purple, yellow, white, blue.
EnemyColorType NextColour(EnemyColorType colour) {
    return static_cast<EnemyColorType>((static_cast<int>(colour) + 1) % kOpponentCount);
}

}  // namespace

// Gives places 2 and 3 default opponents. ChangeSkin has to come after this, or the defaults
// replace the real finishers.
void PrizePlatformMsg::Start() {
    DressColour(2, EnemyColorType::EnemyBlue);
    DressColour(3, EnemyColorType::EnemyPurple);
}

// The place must be 1 to 3, as it indexes the arrays unchecked. Places 2 and 3 are cleared first
// because they can be dressed repeatedly, by Start and then by ChangeSkin.
void PrizePlatformMsg::Dress(int place, int bikeId) {
    const auto k = static_cast<std::size_t>(place - 1);
    auto& models = placeModels[k];
    if (place != 1) {
        for (auto& model : models)
            if (model) model->SetActive(false);
    }
    const bool special = bikeId >= kFirstSpecialBike;
    if (special) {
        // Bike 14 maps to entry 1 and bike 18 to entry 5. A higher id fails the bounds test, so no
        // special model is switched on.
        const auto entry = static_cast<std::size_t>(bikeId) - static_cast<std::size_t>(kFirstSpecialBike) + 1;
        if (entry < models.size() && models[entry]) models[entry]->SetActive(true);
    } else if (standardRiders[k]) {
        standardRiders[k]->bikeId = bikeId;
    }
    if (models[0]) models[0]->SetActive(!special);
    if (X_characterList[k]) X_characterList[k]->SetActive(special);
}

void PrizePlatformMsg::DressColour(int place, EnemyColorType colour) {
    Dress(place, colour == EnemyColorType::player ? G::ClampBike(G::choseBike) : SkinOf(colour));
}

const std::vector<std::string>& PrizePlatformMsg::Order() {
    static const std::vector<std::string> kNone;
    if (!finish) {
        if (engine::GameObject* line = engine::GameObject::Find(Finish::kObjectName))
            finish = line->GetComponent<Finish>();
    }
    return finish ? finish->finalRankList : kNone;
}

void PrizePlatformMsg::ChangeSkin() {
    const std::vector<std::string> order = Order();
    for (std::size_t i = 0; i < order.size() && i < kPlaces; ++i) {
        const std::optional<EnemyColorType> colour = ColourOfKey(order[i]);
        if (!colour) continue;
        if (i == 0) {
            ChangeNumberOne(*colour);
            if (*colour == EnemyColorType::player) return;  // it has dressed places 2 and 3
            // Stored before the second finisher is handled, because ChangeNumberTwo derives the
            // third colour from it.
            numberOneEnemyColor = *colour;
        } else if (i == 1) {
            ChangeNumberTwo(*colour);
        } else {
            ChangeNumberThree(*colour);
        }
    }
}

void PrizePlatformMsg::ChangeNumberOne(EnemyColorType colour) {
    if (colour != EnemyColorType::player) {
        DressColour(1, colour);
        return;
    }
    // A trial bike is not the player's: the podium keeps what it shows.
    if (G::isTrySkin) return;
    DressColour(1, colour);
    const std::vector<std::string> order = Order();
    // With three or more finishers the real ones are used. With two, the third is derived from the
    // second: purple is 1, so 3 - 1 = 2, yellow. With the player alone, places 2 and 3 keep what
    // they show.
    if (order.size() > 2) {
        for (int place = 2; place <= 3; ++place) {
            const auto colourThere = ColourOfKey(order[static_cast<std::size_t>(place - 1)]);
            if (colourThere && *colourThere != EnemyColorType::player) DressColour(place, *colourThere);
        }
    } else if (order.size() == 2) {
        const auto second = ColourOfKey(order[1]);
        if (second && *second != EnemyColorType::player) {
            DressColour(2, *second);
            // Blue and white, purple and yellow stand in for each other.
            DressColour(3, static_cast<EnemyColorType>(3 - static_cast<int>(*second)));
        }
    }
}

void PrizePlatformMsg::ChangeNumberTwo(EnemyColorType colour) {
    if (colour != EnemyColorType::player) {
        DressColour(2, colour);
        return;
    }
    if (!G::isTrySkin) DressColour(2, colour);
    // The third rider may still be racing, so the colour after the winner's stands in: blue first
    // gives purple here. If a third finisher is listed, ChangeSkin dresses the place again with
    // the real one.
    DressColour(3, NextColour(numberOneEnemyColor));
}

void PrizePlatformMsg::ChangeNumberThree(EnemyColorType colour) {
    if (colour == EnemyColorType::player && G::isTrySkin) return;
    DressColour(3, colour);
}

// Reverses Dress: entry 1 reads back as bike 14. Returns 0 when nothing is shown or the place is
// outside 1..3; place 0 wraps to a huge index and fails the bounds test.
int PrizePlatformMsg::ShownBike(int place) const {
    const auto k = static_cast<std::size_t>(place - 1);
    if (k >= kPlaces) return 0;
    const auto& models = placeModels[k];
    if (models[0] && models[0]->activeSelf()) return standardRiders[k] ? standardRiders[k]->bikeId : 0;
    for (std::size_t entry = 1; entry < models.size(); ++entry)
        if (models[entry] && models[entry]->activeSelf()) return kFirstSpecialBike + static_cast<int>(entry) - 1;
    return 0;
}

}  // namespace game
