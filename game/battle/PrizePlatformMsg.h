#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/battle/EnemyColorType.h"

namespace engine {
class GameObject;
}

namespace game {

class Finish;
class ScreenArt;

// The prize screen's podium, the object "PrizePlatform": places 1, 2 and 3 each hold a standard
// rider (dressed in any of bikes 1..13) and the five special riders of bikes 14..18, and a mark
// shown with a special rider. Dressed from the finish order when the screen opens.
class PrizePlatformMsg : public engine::Component {
public:
    static constexpr const char* kObjectName = "PrizePlatform";
    static constexpr int kPlaces = 3;
    static constexpr int kFirstSpecialBike = 14;
    static constexpr int kModelsPerPlace = 6;  // entry 0 standard, entry b - 13 bike b

    // numberOneList, numberTwoList, numberThreeList.
    std::array<std::array<engine::Handle<engine::GameObject>, kModelsPerPlace>, kPlaces> placeModels;
    std::array<engine::Handle<engine::GameObject>, kPlaces> X_characterList;
    // The standard rider's look on each place (its head and body materials).
    std::array<engine::Handle<ScreenArt>, kPlaces> standardRiders;
    engine::Handle<Finish> finish;
    EnemyColorType numberOneEnemyColor = EnemyColorType::EnemyBlue;

    void ChangeSkin();
    void ChangeNumberOne(EnemyColorType colour);
    void ChangeNumberTwo(EnemyColorType colour);
    void ChangeNumberThree(EnemyColorType colour);

    // The bike a place shows now (for the screen's tests and captions).
    int ShownBike(int place) const;

protected:
    void Start() override;

private:
    void Dress(int place, int bikeId);
    void DressColour(int place, EnemyColorType colour);
    const std::vector<std::string>& Order();
};

}  // namespace game
