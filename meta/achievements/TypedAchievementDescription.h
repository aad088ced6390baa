#pragma once

#include <memory>
#include <type_traits>

#include "meta/achievements/Achievement.h"
#include "meta/achievements/AchievementDescription.h"

// An achievement description whose live achievements are of the class T. T is built by its
// one-argument constructor from this description, seen as T's description class; the factory
// is known at compile time, so nothing is created by name. A T that is no achievement, or a
// description that is not of T's description class, creates none.
template <class T>
class TypedAchievementDescription : public AchievementDescription {
  public:
    std::shared_ptr<Achievement> CreateAchievement() const override {
        if constexpr (std::is_base_of_v<Achievement, T>) {
            using Y = typename T::DescriptionType;
            if (const auto* typed = dynamic_cast<const Y*>(static_cast<const AchievementDescription*>(this)))
                return std::make_shared<T>(*typed);
        }
        return nullptr;
    }
};
