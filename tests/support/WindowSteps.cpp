/*
 * Drives the game window from a test: input helpers queue SDL events, and step helpers run passes
 * of the ride's loop on the calling thread. PressKey and ClickOnCanvas step game time after each
 * event through StepGameFor, which rests on StepGameUntil. PushKey only queues, so its caller must
 * step the ride afterwards.
 */
#include "tests/support/WindowSteps.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/WindowApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace support {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPassRest = std::chrono::milliseconds(2);
constexpr double kInputSettleSeconds = 0.1;
// Real seconds allowed per game second before a wait gives up, plus a fixed allowance for
// scene loads: above the sanitised build's slowdown.
constexpr double kRealSecondsPerGameSecond = 20;
constexpr double kRealAllowanceSeconds = 30;

}  // namespace

void StepWindowFor(app::WindowRide& ride, std::chrono::milliseconds span, std::chrono::milliseconds rest) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
        // A failed assertion returns from this function only; the calling test runs on unless it
        // checks for the failure.
        ASSERT_TRUE(ride.Step());
        std::this_thread::sleep_for(rest);
    }
}

bool StepGameUntil(app::WindowRide& ride, const std::function<bool()>& done, double seconds) {
    const double until = engine::Time::UnscaledTime() + seconds;
    // For 0.1 game seconds the cap is 30 + 0.1 * 20 = 32 real seconds.
    const auto cap = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                        kRealAllowanceSeconds + seconds * kRealSecondsPerGameSecond));
    while (engine::Time::UnscaledTime() < until && Clock::now() < cap) {
        if (!ride.Step()) return false;
        // Asked only after a pass, so a condition that already holds still costs one step, and
        // with zero seconds it is never asked.
        if (done()) return true;
        std::this_thread::sleep_for(kPassRest);
    }
    return false;
}

void StepGameFor(app::WindowRide& ride, double seconds) {
    // The condition never holds, so the full time passes; the result is dropped, so a window that
    // closes just ends the wait early.
    StepGameUntil(
        ride, [] { return false; }, seconds);
}

engine::GameObject* OnCanvas(const std::string& path) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

bool ShownOnCanvas(const std::string& path) {
    engine::GameObject* o = OnCanvas(path);
    return o && o->activeInHierarchy();
}

void PushKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PressKey(app::WindowRide& ride, SDL_Keycode key) {
    for (bool down : {true, false}) {
        PushKey(key, down);
        StepGameFor(ride, kInputSettleSeconds);
    }
}

void ClickOnCanvas(app::WindowRide& ride, const std::string& path) {
    engine::GameObject* o = OnCanvas(path);
    ASSERT_NE(o, nullptr) << path;
    // Taken once, before the press, so the release lands on the same point even if the object
    // moves meanwhile. The object must have a RectTransform.
    const engine::Vec2 at = o->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        // The window counts from the top, the screen from the bottom.
        event.button.y = static_cast<int>(static_cast<float>(engine::Screen::height()) - at.y);
        SDL_PushEvent(&event);
        StepGameFor(ride, kInputSettleSeconds);
    }
}

}  // namespace support
