/*
 * Ramps a value between an off and an on level using two clocks, one per direction. Update reads
 * the public On flag each frame, converts the progress of an unfinished opposite ramp into time on
 * the new one, then zeroes the opposite clock so the conversion happens once per switch. Reset
 * returns to the initial side without a ramp.
 */
#include "game/vehicle/InputASR.h"

#include "engine/core/Math.h"

namespace game {

using engine::mathf::Approximately;
using engine::mathf::Lerp;

InputASR::InputASR(float offValue, float onValue, float attackDuration, float releaseDuration, bool initiallyOn)
    : AttackDurationInSec(attackDuration),
      AttackValue(offValue),
      SustainValue(onValue),
      ReleaseDurationInSec(releaseDuration),
      ReleaseValue(offValue),
      On(initiallyOn),
      _value(initiallyOn ? onValue : offValue),
      _attackTime(initiallyOn ? attackDuration : 0),
      _releaseTime(initiallyOn ? 0 : releaseDuration),
      _initiallyOn(initiallyOn) {}

void InputASR::Update(float deltaTime) {
    if (On) {
        // Picking up mid-release: start the attack where its value matches the current one.
        if (!Approximately(_releaseTime, 0) && _releaseTime < ReleaseDurationInSec) {
            // With a 1 s attack and a 2 s release, 0.5 s into the release gives (2 - 0.5) / 2 * 1
            // = 0.75 s, so both ramps stand 75% up. The values match only while AttackValue equals
            // ReleaseValue.
            _attackTime = (ReleaseDurationInSec - _releaseTime) / ReleaseDurationInSec * AttackDurationInSec;
        }
        _attackTime += deltaTime;
        _releaseTime = 0;
        if (_attackTime >= AttackDurationInSec) {
            _value = SustainValue;
            _phase = Phases::Sustain;
        } else {
            _value = Lerp(AttackValue, SustainValue, _attackTime / AttackDurationInSec);
            _phase = Phases::Attack;
        }
    } else {
        // A finished attack fails this test and releases from 0; so does a zero duration, which
        // keeps it out of the division.
        if (!Approximately(_attackTime, 0) && _attackTime < AttackDurationInSec) {
            _releaseTime = (AttackDurationInSec - _attackTime) / AttackDurationInSec * ReleaseDurationInSec;
        }
        _attackTime = 0;
        _releaseTime += deltaTime;
        if (_releaseTime >= ReleaseDurationInSec) {
            _value = ReleaseValue;
            _phase = Phases::Idle;
        } else {
            _value = Lerp(SustainValue, ReleaseValue, _releaseTime / ReleaseDurationInSec);
            _phase = Phases::Release;
        }
    }
}

void InputASR::Reset() {
    On = _initiallyOn;
    // Makes the two off levels equal again, as the switch between ramps in Update needs.
    AttackValue = ReleaseValue;
    if (_initiallyOn) {
        _value = SustainValue;
        _releaseTime = 0;
        _attackTime = AttackDurationInSec;
        _phase = Phases::Sustain;
    } else {
        _value = ReleaseValue;
        _attackTime = 0;
        _releaseTime = ReleaseDurationInSec;
        _phase = Phases::Idle;
    }
}

}  // namespace game
