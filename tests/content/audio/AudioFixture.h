#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/audio/GameClips.h"
#include "engine/audio/Audio.h"
#include "game/audio/MusicManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderLookup.h"
#include "tests/support/EngineFixture.h"

namespace audiotest {

using support::kFrame;

// An engine on a recording backend with the audio manager of the start-up scene; sound on, and
// music off so that it does not start among the effects a test plays.
class AudioFixture : public support::EngineFixture {
protected:
    void SetUp() override {
        game::GlobalValuesManager::soundOn = true;
        manager = &engine::GameObject::Create("MusicManager").AddComponent<game::MusicManager>();
        manager->findPlayerBike = game::riders::PlayerBikeMotor;
    }
    static std::string Name(int index) { return game::GameClips().at(static_cast<size_t>(index))->name; }
    // Clip names in the order they were started.
    std::vector<std::string> Started() const {
        std::vector<std::string> names;
        for (const auto& play : backend.Plays()) names.push_back(play.clip);
        return names;
    }
    // The newest live voice of that clip.
    std::optional<engine::VoiceSettings> Voice(int clipIndex) const {
        std::optional<engine::VoiceSettings> found;
        for (engine::VoiceId id : backend.LiveVoices()) {
            if (backend.ClipOf(id) == Name(clipIndex)) found = backend.Settings(id);
        }
        return found;
    }

    engine::SilentAudioBackend& backend = RecordSound();
    game::MusicManager* manager = nullptr;
};

}  // namespace audiotest
