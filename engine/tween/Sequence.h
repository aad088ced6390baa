#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid on one timeline: appended one after another,
// joined to the start of the last append, or inserted at a time. A tween put
// in a sequence is stepped by it alone. Sequences ease linearly unless set.
class Sequence : public Tween {
  public:
    using SPtr = std::shared_ptr<Sequence>;

    // Use Tweens::Sequence() so the manager steps it.
    static SPtr Create();

    SPtr Append(const Tween::Ptr& tween);
    SPtr Join(const Tween::Ptr& tween);
    SPtr Insert(float atPosition, const Tween::Ptr& tween);
    SPtr Prepend(const Tween::Ptr& tween);
    SPtr AppendInterval(float seconds);
    SPtr PrependInterval(float seconds);
    SPtr AppendCallback(Callback callback);
    SPtr InsertCallback(float atPosition, Callback callback);

    std::size_t ItemCount() const { return items_.size(); }

  protected:
    Sequence() : Tween(0) {}
    void Startup() override;
    void Apply(float loopTime, int loopIndex) override;

  private:
    struct Item {
        float start;
        Tween::Ptr tween;
        Callback callback;
    };
    SPtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    // False (with a log line) for a tween that cannot join: null, killed, started or already sequenced.
    bool Adopt(const Tween::Ptr& tween);
    void Place(float start, const Tween::Ptr& tween);
    void Shift(float seconds);
    void Recompute();

    std::vector<Item> items_;
    float lastAppendStart_ = 0;
    float lastTime_ = -1;
    int lastLoop_ = 0;
};

}  // namespace engine
