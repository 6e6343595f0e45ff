/*
 * Checks trigger reports between 3D colliders by moving objects, running frames and reading a log
 * that both parties write to. One test follows a pair through overlapping, parting and
 * reactivation; the other covers a rotated box and the need for at least one trigger in the pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/SphereCollider3D.h"

using namespace engine;

namespace {

// Records each enter as "self<other". Loggers share one vector by reference, so its order also
// shows which party was told first.
class EnterLog : public Component {
public:
    explicit EnterLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter(Collider3D& other) override { log_.push_back(name() + "<" + other.name()); }

private:
    std::vector<std::string>& log_;
};

TEST(Physics3D, AnOverlappingPairEntersOnceAndAgainOnlyAfterParting) {
    Engine engine;
    std::vector<std::string> log;
    GameObject& train = GameObject::Create("Train");
    auto& box = train.AddComponent<BoxCollider3D>();
    box.SetSize({4, 2, 2});
    box.SetTrigger(true);
    train.AddComponent<EnterLog>(log);
    GameObject& head = GameObject::Create("Head");
    // At this height the head spans y 0.2 to 0.8, inside the train's -1 to 1, so x alone decides
    // whether they overlap.
    head.transform().SetPosition({10, 0.5f, 0});
    head.AddComponent<BoxCollider3D>().SetSize({0.6f, 0.6f, 0.6f});
    head.AddComponent<EnterLog>(log);

    auto moveHeadTo = [&](float x, int steps) {
        head.transform().SetPosition({x, 0.5f, 0});
        for (int i = 0; i < steps; ++i) engine.RunFrame(0.02f);
    };
    moveHeadTo(10, 5);
    EXPECT_TRUE(log.empty());
    moveHeadTo(2.2f, 30);  // the head reaches 0.1 into the train
    EXPECT_EQ(log, (std::vector<std::string>{"Train<Head", "Head<Train"}));
    moveHeadTo(1, 30);
    EXPECT_EQ(log.size(), 2u) << "still the same overlap";
    moveHeadTo(2.4f, 5);  // clear of the box by 0.1
    // Back inside after a clean parting, each party hears one more enter: 2 + 2 = 4.
    moveHeadTo(0, 5);
    EXPECT_EQ(log.size(), 4u);
    // No frame runs between the two calls, yet the pair must still count as parted.
    head.SetActive(false);
    head.SetActive(true);
    engine.RunFrame(0.02f);
    EXPECT_EQ(log.size(), 6u) << "coming back counts as a new overlap";
}

TEST(Physics3D, ATurnedBoxIsTestedByItsWorldBoxAndPairsNeedATrigger) {
    Engine engine;
    std::vector<std::string> log;
    GameObject& bar = GameObject::Create("Bar");
    bar.AddComponent<BoxCollider3D>().SetSize({4, 0.2f, 0.2f});
    bar.transform().SetEulerAngles({0, 0, 90});  // now standing up: 4 high
    bar.AddComponent<EnterLog>(log);
    GameObject& probe = GameObject::Create("Probe");
    // The ball spans y 1.7 to 1.9. The upright bar reaches 2, while unturned it would reach only
    // 0.1 and miss.
    probe.transform().SetPosition({0, 1.8f, 0});
    auto& ball = probe.AddComponent<SphereCollider3D>();
    ball.SetRadius(0.1f);
    probe.AddComponent<EnterLog>(log);
    engine.RunFrame(0.02f);
    EXPECT_TRUE(log.empty()) << "two solid volumes do not report";
    ball.SetTrigger(true);
    engine.RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Bar<Probe", "Probe<Bar"}));
}

}  // namespace
