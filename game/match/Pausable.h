// The pause flag of a leg: a paused leg ignores its turn until resumed.
#pragma once

class Pausable {
public:
    void pauseAll() { _paused = true; }
    void resumeAll() { _paused = false; }
    bool isPaused() const { return _paused; }

protected:
    bool _paused = false;
};
