/*
 * Turns a JSON catalogue into level templates and builds rides from them. Load only copies paths
 * and lists; LoadResources then resolves the paths and sorts the level templates by number into
 * LevelPass. The ride calls read that second result, so until LoadResources has run the level
 * count is 0 and they log an error and return null.
 */
#include "game/state/LevelConfig.h"

#include <optional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/state/LevelFile.h"

using engine::Log;

namespace game {

// An absent key leaves its field empty, while a present key of the wrong type throws.
LevelConfig LevelConfig::Load(std::string_view resourcePath) {
    nlohmann::json data = engine::Resources::LoadJson(resourcePath);
    LevelConfig config;
    auto text = [&](const char* key, std::string& out) {
        auto it = data.find(key);
        if (it == data.end()) return;
        if (!it->is_string()) {
            throw std::runtime_error(Log::Cat(resourcePath, ": '", key, "' must be a text"));
        }
        out = it->get<std::string>();
    };
    auto list = [&](const char* key, std::vector<std::string>& out) {
        auto it = data.find(key);
        if (it == data.end()) return;
        if (!it->is_array()) throw std::runtime_error(Log::Cat(resourcePath, ": '", key, "' must be a list"));
        for (auto& item : *it) {
            if (!item.is_string()) throw std::runtime_error(Log::Cat(resourcePath, ": '", key, "' must hold texts"));
            out.push_back(item.get<std::string>());
        }
    };
    text("HomePagePath", config.HomePagePath);
    text("LevelRootPath", config.LevelRootPath);
    text("LevelAIRootPath", config.LevelAIRootPath);
    text("LevelPassPath", config.LevelPassPath);
    list("rewardImgs", config.rewardImgs);
    list("playerAvatarImgs", config.playerAvatarImgs);
    list("aiAvatarImgs", config.aiAvatarImgs);
    return config;
}

void LevelConfig::LoadResources() {
    homePage = HomePagePath;
    LevelRoot = LevelRootPath;
    LevelAIRoot = LevelAIRootPath;
    // Without this, a second call would take its own earlier entries for duplicates.
    LevelPass.clear();
    for (std::string& path : engine::Resources::TemplatesIn(LevelPassPath)) {
        // Only the part after the last slash is searched, so digits in folder names do not count.
        // Without a slash, npos + 1 wraps to 0 and the whole path is used.
        const std::optional<int> number = LevelNumberOf(path.substr(path.rfind('/') + 1));
        if (!number) {
            Log::Error(Log::Cat("level catalogue: '", path, "' has no level number; left out"));
            continue;
        }
        // Level 3 goes to index 2; if the list held one entry, it grows to three and index 1 stays
        // empty until level 2 turns up.
        const auto index = static_cast<std::size_t>(*number - 1);
        if (index >= LevelPass.size()) LevelPass.resize(index + 1);
        if (!LevelPass[index].empty()) {
            Log::Error(Log::Cat("level catalogue: '", LevelPass[index], "' and '", path, "' are both level ", *number,
                                "; riding the first"));
            continue;
        }
        LevelPass[index] = std::move(path);
    }
    // A missing container is only logged here; the catalogue stays usable for the rest.
    for (const std::string* path : {&homePage, &LevelRoot, &LevelAIRoot}) {
        if (!path->empty() && !engine::Resources::HasTemplate(*path)) {
            Log::Error(Log::Cat("level catalogue: no template '", *path, "'"));
        }
    }
}

bool LevelConfig::HasLevel(int number) const {
    if (number < 1 || number > GetLevelCount()) return false;
    // The empty test comes first, so a gap in the numbering never reaches the template check.
    const std::string& path = LevelPass[static_cast<size_t>(number - 1)];
    return !path.empty() && engine::Resources::TemplateProblem(path).empty();
}

engine::GameObject* LevelConfig::InstantiateLevel(const std::string& container, int index) const {
    if (index < 0 || index >= GetLevelCount()) {
        Log::Error(Log::Cat("level catalogue: no level at index ", index, " (", GetLevelCount(), " levels)"));
        return nullptr;
    }
    if (!HasLevel(index + 1)) {
        Log::Error(
            Log::Cat("level catalogue: level ", index + 1, " is not available (its file is missing or did not load)"));
        return nullptr;
    }
    // The container comes first because the level is created under its transform; the caller gets
    // the level object, not the container.
    engine::GameObject* root = engine::Resources::Instantiate(container);
    if (!root) return nullptr;
    return engine::Resources::Instantiate(LevelPass[static_cast<size_t>(index)], &root->transform());
}

engine::GameObject* LevelConfig::InitLevelByID(int index) const { return InstantiateLevel(LevelRoot, index); }

engine::GameObject* LevelConfig::InitLevelAIByID(int index) const { return InstantiateLevel(LevelAIRoot, index); }

}  // namespace game
