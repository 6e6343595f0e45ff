// Its own test program: it replaces the global allocator to count, which must not touch the others.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "game/art/RiderUnitArt.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderUnitTemplates.h"

namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

// These are the allocator: malloc and free behind new and delete are the point.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// The player's rider unit, dressed in its art, riding with the throttle held: once under way, a
// step of the bike and the physics (and the frame around it) allocates nothing.
TEST(RideAllocationTest, ARidingFrameAllocatesNothing) {
    engine::Engine engine;
    std::vector<engine::Vec2> ground;
    for (float x = -20; x <= 2000; x += 2) ground.push_back({x, 0.6f * std::sin(x * 0.05f)});
    engine::GameObject::Create("Ground").AddComponent<engine::ChainCollider2D>().SetPoints(ground);
    game::RegisterRiderUnitTemplates();
    engine::GameObject* unit =
        engine::Resources::Instantiate("BikeAndCharacter", engine::Vec3{5, 2, 0}, engine::Quat::Identity());
    ASSERT_NE(unit, nullptr);
    game::AttachRiderUnitArt(*unit, 1);  // the art rebuilds the fork, swing arm and particles every frame
    game::GlobalValuesManager::isSpeedUp = true;
    for (int i = 0; i < 200; ++i) engine.RunFrame(0.02f);  // under way, buffers grown

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 500; ++i) engine.RunFrame(0.02f);  // ten seconds, one fixed step a frame
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
}

}  // namespace
