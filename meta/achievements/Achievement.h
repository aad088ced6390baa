#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "meta/achievements/AchievementDescription.h"
#include "meta/achievements/IGameEventMessage.h"

class AchievementNode;
class AchievementProgressNode;
class LocalUser;
class LocalUserNode;
class Reward;

// A live achievement: how far the player has come towards its description's completeValue and
// whether its reward was collected. Every progress write is clamped to 0..completeValue.
class Achievement : public engine::Object {
  public:
    explicit Achievement(const AchievementDescription& description) : description_(&description) {}

    const AchievementDescription& description() const { return *description_; }

    int progressValue() const { return progressValue_; }
    void progressValue(int value);
    bool rewardCollected = false;

    int id() const { return description_->Id(); }
    const std::string& name() const { return description_->name; }
    const RewardsDescription& rewards() const { return description_->rewards; }
    int completeValue() const { return description_->completeValue; }
    // progressValue / completeValue * 100; an achievement that needs nothing reads as done.
    float percentCompleted() const;
    // Sets progressValue to that share of completeValue, rounded to the nearest (halves to even).
    void percentCompleted(float percent);
    bool isCompleted() const { return progressValue_ >= completeValue(); }
    bool canBeCollected() const { return isCompleted() && !rewardCollected; }

    // "progressValue/completeValue".
    virtual std::string progress() const;
    virtual bool Supports(const IGameEventMessage& message) const = 0;
    // How much the message adds to the progress.
    virtual int CalculateProgression(const IGameEventMessage& message) const = 0;

    void Reset();
    std::vector<std::shared_ptr<Reward>> CreateRewards(LocalUser& localUser) const;
    std::vector<std::shared_ptr<Reward>> CreateRewards(LocalUserNode& localUserNode) const;

    // A null node changes nothing.
    void ReadSaveData(const AchievementNode* node);
    std::shared_ptr<AchievementNode> WriteSaveData() const;
    std::shared_ptr<AchievementProgressNode> WriteProgressData() const;

  private:
    const AchievementDescription* description_;
    int progressValue_ = 0;
};

// An achievement that counts messages of the class T, described by a Y.
template <class T, class Y>
class TypedAchievement : public Achievement {
  public:
    using MessageType = T;
    using DescriptionType = Y;

    explicit TypedAchievement(const Y& description) : Achievement(description) {}

    const Y& description() const { return static_cast<const Y&>(Achievement::description()); }

    bool Supports(const IGameEventMessage& message) const override {
        if (isCompleted())
            return false;
        const auto* typed = dynamic_cast<const T*>(&message);
        return typed && SupportsImpl(*typed);
    }
    int CalculateProgression(const IGameEventMessage& message) const override {
        return CalculateProgressionImpl(dynamic_cast<const T&>(message));
    }

    virtual bool SupportsImpl(const T&) const { return true; }
    virtual int CalculateProgressionImpl(const T&) const { return 1; }
};
