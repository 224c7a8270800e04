// Life for the rock and the legs: life points, damage, the percentage left,
// and the just-hit flag by which a landed hit reports itself to the match
// scene (raised by the owner 0.2 s after the hit, cleared by the scene).
#pragma once

class Hittable {
public:
    void setLife(float life);
    // Never below 0.
    void hitLife(float damage);
    float getPercentLifeLeft() const;
    bool getJustHitted() const { return _justHitted; }
    void setJustHitted(bool hit) { _justHitted = hit; }
    // A beaten object (exactly 0 life) gets 20 to 50 life back; the full
    // life stays as it was.
    void giveLife();
    float getLife() const { return _life; }
    float getMaxLife() const { return _maxLife; }

protected:
    float _life = 0;
    float _maxLife = 0;
    bool _justHitted = false;
};
