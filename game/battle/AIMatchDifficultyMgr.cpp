/*
 * Keeps the last two results in a two-slot ring and derives isHard from them after each one.
 * Callers go through Record, which drops the result when no instance exists.
 */
#include "game/battle/AIMatchDifficultyMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"

namespace game {

AIMatchDifficultyMgr* AIMatchDifficultyMgr::instance = nullptr;
bool AIMatchDifficultyMgr::isHard = true;
int AIMatchDifficultyMgr::addIndex = 0;

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&AIMatchDifficultyMgr::ResetStatics);
}

AIMatchDifficultyMgr::AIMatchDifficultyMgr() {
    if (!instance) instance = this;
}

AIMatchDifficultyMgr::~AIMatchDifficultyMgr() {
    if (instance == this) instance = nullptr;
}

void AIMatchDifficultyMgr::Awake() {
    instance = this;
    isHard = true;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AIMatchDifficultyMgr::AddBoolArray(bool ifNumberOne) {
    countBoolArray[static_cast<std::size_t>(addIndex)] = ifNumberOne;
    addIndex = addIndex == 0 ? 1 : 0;
    // Both slots must be true to make it easy: true, true gives isHard = false, and one false
    // after that overwrites the older slot and makes it hard again.
    isHard = !(countBoolArray[0] && countBoolArray[1]);
}

void AIMatchDifficultyMgr::Record(bool ifNumberOne) {
    if (instance) instance->AddBoolArray(ifNumberOne);
}

void AIMatchDifficultyMgr::ResetStatics() {
    instance = nullptr;
    isHard = true;
    addIndex = 0;
}

}  // namespace game
