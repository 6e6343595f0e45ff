#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game {

// A fixed-capacity ring of 2D samples; the newest overwrite the oldest. The averages cover the
// newest entries and are refreshed only on request, so sampling stays cheap.
class Vector2AverageQueue {
public:
    // A capacity below 1 is raised to 1.
    explicit Vector2AverageQueue(int capacity);

    void Enqueue(float x, float y, bool updateAverage);
    void Enqueue(engine::Vec2 v, bool updateAverage) { Enqueue(v.x, v.y, updateAverage); }
    // Forgets the oldest entry; the slots stay where they are.
    void Dequeue();
    void UpdateAverage() { UpdateAverage(Count); }
    // Averages of the n newest entries (all of them if fewer); zero when there are none.
    void UpdateAverage(int n);
    engine::Vec2 Average() const { return {AverageX, AverageY}; }
    // The newest entry, or zero when empty.
    engine::Vec2 Last() const;
    float LastX() const { return Last().x; }
    float LastY() const { return Last().y; }
    // Replaces the list's contents with the n newest entries, oldest first; keeps its storage.
    void TakeLastNonAlloc(int n, std::vector<engine::Vec2>& list) const;
    void Clear();

    int Capacity;
    int Count = 0;
    float AverageX = 0;
    float AverageY = 0;

private:
    int Slot(int m, int i) const { return ((nextIndex - m + i) % Capacity + Capacity) % Capacity; }
    // The slot after k: the camera averages every frame, and a division per entry showed.
    int Next(int k) const { return k + 1 == Capacity ? 0 : k + 1; }

    std::vector<float> xValues;
    std::vector<float> yValues;
    int lastIndex = -1;
    int nextIndex = 0;
};

}  // namespace game
