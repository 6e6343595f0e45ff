/*
 * Draws prizes for a wheel and turns it to the result. StartSpin asks SpinWheelGuaranteed for a
 * prize, which checks the day, counts the spin and picks either a grand prize or a weighted normal
 * one through SpinWheel. The lists hold positions in prizes rather than copies, so prizes must not
 * be reordered or resized without rebuilding them.
 */
#include "game/frontend/SpinWheelManager.h"

#include <algorithm>
#include <ctime>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr std::string_view kNormalPrefix = "Prize";
// Does not begin with "Prize", so no entry lands in both lists.
constexpr std::string_view kGrandPrefix = "Grand Prize";
constexpr float kFullCircleDegrees = 360;

// Compares calendar days, not elapsed time: 23:59 and 00:01 are two minutes apart yet differ.
bool SameLocalDate(SpinWheelManager::Clock::time_point a, SpinWheelManager::Clock::time_point b) {
    const std::time_t ta = SpinWheelManager::Clock::to_time_t(a), tb = SpinWheelManager::Clock::to_time_t(b);
    std::tm da{}, db{};
    localtime_r(&ta, &da);
    localtime_r(&tb, &db);
    return da.tm_year == db.tm_year && da.tm_yday == db.tm_yday;
}

// A weight the layout got wrong (negative) counts as none, so the draw stays a proper one.
float Weight(const Prize& prize) { return std::max(0.f, prize.probability); }

}  // namespace

void SpinWheelManager::Start() {
    currentDay = now();
    ResetDailyStatus();
    RebuildLists();
}

void SpinWheelManager::RebuildLists() {
    availablePrizes.clear();
    grandPrizes.clear();
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        if (prizes[i].name.starts_with(kNormalPrefix)) availablePrizes.push_back(i);
        if (prizes[i].name.starts_with(kGrandPrefix)) grandPrizes.push_back(i);
    }
}

// spinCount is deliberately absent from the reset: after 4 spins on one day, the second spin of
// the next is the sixth and draws a grand prize.
void SpinWheelManager::ResetDailyStatus() {
    const Clock::time_point today = now();
    if (SameLocalDate(currentDay, today)) return;
    dailySpinCount = 0;
    currentDay = today;
    RebuildLists();
}

const Prize* SpinWheelManager::SpinWheelGuaranteed() {
    ResetDailyStatus();
    if (dailySpinCount >= kDailySpins) {
        engine::Log::Info("You have reached the daily spin limit.");
        return nullptr;
    }
    // Counted before the draw, so a spin that yields no prize still uses up one of the day's.
    ++dailySpinCount;
    ++spinCount;
    if (spinCount >= kGrandPrizeEvery) {
        // Restarts even when no grand prize is left; that spin falls through to a normal draw.
        spinCount = 0;
        if (!grandPrizes.empty()) {
            const auto pick =
                static_cast<std::size_t>(engine::Random::RangeInclusive(0, static_cast<int>(grandPrizes.size()) - 1));
            // Read before the erase, which shifts the later positions.
            const std::size_t entry = grandPrizes[pick];
            grandPrizes.erase(grandPrizes.begin() + static_cast<std::ptrdiff_t>(pick));
            std::erase(availablePrizes, entry);
            return &prizes[entry];
        }
    }
    return SpinWheel(availablePrizes);
}

// Walks the entries, taking each weight off r until r falls inside one. With weights 1, 3, 6 and a
// random value of 0.35, r is 3.5, then 2.5 after the first, and 2.5 < 3 picks the second. The
// strict comparison keeps zero weights from being drawn.
const Prize* SpinWheelManager::SpinWheel(const std::vector<std::size_t>& entries) {
    float total = 0;
    for (std::size_t entry : entries) total += Weight(prizes[entry]);
    float r = total * engine::Random::Value();
    for (std::size_t entry : entries) {
        if (r < Weight(prizes[entry])) return &prizes[entry];
        r -= Weight(prizes[entry]);
    }
    return nullptr;
}

void SpinWheelManager::StartSpin() {
    const Prize* prize = SpinWheelGuaranteed();
    if (!prize) return;
    // Works because the pointer refers into prizes itself, not to a copy.
    const auto index = static_cast<std::size_t>(prize - prizes.data());
    engine::Log::Info(prize->name + "  " + std::to_string(index));
    if (!wheelTransform) return;
    // With 8 prizes, entry 3 gives 45 × 3 + 3600 = 3735 degrees: ten full turns, then 135.
    const float a =
        kFullCircleDegrees / static_cast<float>(prizes.size()) * static_cast<float>(index) + kFullTurnsDegrees;
    // A press while the wheel turns sends it on to the new prize from where it is.
    spin_.Kill();
    spin_ = engine::Tweens::LocalRotate(wheelTransform->transform(), {0, 0, clockwise ? -a : a}, kSpinSeconds,
                                        engine::RotateMode::FastBeyond360)
                .SetEase(ease);
}

// Interpolates plainly between the two angles without seeking the shorter way: from 350 to 10 it
// turns back through 340 degrees. A duration of 0 or less sets the target at once.
engine::Routine SpinWheelManager::RotateWheel(float duration, float targetAngle) {
    engine::Handle<engine::ui::RectTransform> wheel = wheelTransform;
    if (!wheel) co_return;
    const float start = wheel->transform().localEulerAngles().z;
    float t = 0;
    while (t < duration) {
        t += engine::Time::DeltaTime();
        // The wheel may have gone while the routine was waiting for the next frame.
        if (!wheel) co_return;
        const float share = duration > 0 ? std::min(t / duration, 1.f) : 1.f;
        wheel->transform().SetLocalEulerAngles({0, 0, start + (targetAngle - start) * share});
        if (t >= duration) break;
        co_await engine::NextFrame();
    }
    if (wheel) wheel->transform().SetLocalEulerAngles({0, 0, targetAngle});
}

}  // namespace game
