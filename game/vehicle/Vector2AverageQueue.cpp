/*
 * Keeps recent 2D samples in two parallel arrays used as a ring. Enqueue writes at nextIndex, and
 * readers step back from there by the number of entries wanted, then walk forward to the newest.
 */
#include "game/vehicle/Vector2AverageQueue.h"

#include <algorithm>

namespace game {

Vector2AverageQueue::Vector2AverageQueue(int capacity)
    : Capacity(std::max(1, capacity)), xValues(Capacity), yValues(Capacity) {}

void Vector2AverageQueue::Enqueue(float x, float y, bool updateAverage) {
    xValues[nextIndex] = x;
    yValues[nextIndex] = y;
    lastIndex = nextIndex;
    nextIndex = (nextIndex + 1) % Capacity;
    Count = std::min(Count + 1, Capacity);
    if (updateAverage) UpdateAverage();
}

void Vector2AverageQueue::Dequeue() {
    // Lowering Count is enough: reads are measured back from nextIndex, so the oldest entry falls
    // out of reach.
    if (Count > 0) --Count;
}

void Vector2AverageQueue::UpdateAverage(int n) {
    const int m = std::min(Count, n);
    // No entries to average (empty, or n < 1) gives zero rather than a division by zero.
    if (m <= 0) {
        AverageX = AverageY = 0;
        return;
    }
    float sumX = 0, sumY = 0;
    // With Capacity 5, nextIndex 2 and m 4, Slot gives (-2 + 5) % 5 = 3, and the walk visits 3, 4,
    // 0, 1.
    for (int i = 0, k = Slot(m, 0); i < m; ++i, k = Next(k)) {
        sumX += xValues[k];
        sumY += yValues[k];
    }
    AverageX = sumX / static_cast<float>(m);
    AverageY = sumY / static_cast<float>(m);
}

engine::Vec2 Vector2AverageQueue::Last() const {
    if (lastIndex < 0) return {};
    return {xValues[lastIndex], yValues[lastIndex]};
}

void Vector2AverageQueue::TakeLastNonAlloc(int n, std::vector<engine::Vec2>& list) const {
    list.clear();
    const int m = std::min(n, Count);
    for (int i = 0, k = Slot(m, 0); i < m; ++i, k = Next(k)) list.push_back({xValues[k], yValues[k]});
}

void Vector2AverageQueue::Clear() {
    AverageX = AverageY = 0;
    Count = 0;
    lastIndex = -1;
    nextIndex = 0;
}

}  // namespace game
