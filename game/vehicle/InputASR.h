#pragma once

namespace game {

// Attack/sustain/release smoother of an on/off input: while On the value ramps from the off value
// to the on value over the attack, and back over the release when switched off. Switching in the
// middle of a ramp continues from the same value.
class InputASR {
public:
    enum class Phases : int { Idle = 0, Attack = 1, Sustain = 2, Release = 3 };

    InputASR(float offValue, float onValue, float attackDuration, float releaseDuration, bool initiallyOn);

    // Advances by one frame of deltaTime seconds.
    void Update(float deltaTime);
    void Reset();

    float Value() const { return _value; }
    float OneMinusValue() const { return 1 - _value; }
    Phases Phase() const { return _phase; }
    bool IsIdle() const { return _phase == Phases::Idle; }
    bool IsActive() const { return !IsIdle(); }

    float AttackDurationInSec;
    float AttackValue;
    float SustainValue;
    float ReleaseDurationInSec;
    float ReleaseValue;
    bool On;

private:
    float _value;
    Phases _phase = Phases::Idle;
    float _attackTime;
    float _releaseTime;
    bool _initiallyOn;
};

}  // namespace game
