#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The level catalogue: the containers a ride is built in and the level templates, entry i being
// level i + 1. Templates are named by their resource path; level N is the template whose name
// carries the number N (LevelNumberOf), and a level without one is an empty entry. Templates whose
// content fails to load stay in the list and are refused by HasLevel.
class LevelConfig {
public:
    std::string homePage;
    std::string LevelRoot;
    std::string LevelAIRoot;
    std::vector<std::string> LevelPass;

    std::string HomePagePath;
    std::string LevelRootPath;
    std::string LevelAIRootPath;
    std::string LevelPassPath;

    std::vector<std::string> rewardImgs;
    std::vector<std::string> playerAvatarImgs;
    std::vector<std::string> aiAvatarImgs;

    const std::string& HomePage() const { return homePage; }
    const std::vector<std::string>& RewardImgs() const { return rewardImgs; }
    const std::vector<std::string>& PlayerAvatarImgs() const { return playerAvatarImgs; }
    const std::vector<std::string>& AiAvatarImgs() const { return aiAvatarImgs; }

    // Reads the catalogue asset (a JSON text resource). Throws naming the file and the field.
    static LevelConfig Load(std::string_view resourcePath);

    // Resolves the four paths into templates; the folder's templates by their level numbers.
    void LoadResources();
    // The highest level number; levels below it may be missing (HasLevel).
    int GetLevelCount() const { return static_cast<int>(LevelPass.size()); }
    // Level `number` (from 1) has a template that builds; a level file is read the first time it is asked for.
    bool HasLevel(int number) const;
    // A normal ride: the level container with level index + 1 inside it.
    engine::GameObject* InitLevelByID(int index) const;
    // A battle ride: the battle container with the track inside it.
    engine::GameObject* InitLevelAIByID(int index) const;

private:
    engine::GameObject* InstantiateLevel(const std::string& container, int index) const;
};

}  // namespace game
