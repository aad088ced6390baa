#pragma once

#include <string>

namespace engine {
class GameObject;
class UiNode;
}  // namespace engine
class ProgressBar;
class RewardListDisplay;

// The main menu's screens and their parts, registered as prefabs under their
// template names ("Views/Meta/<class>").
namespace MetaViewTemplates {

inline constexpr const char* kHomeView = "Views/Meta/HomeView";
inline constexpr const char* kMetaTasksView = "Views/Meta/MetaTasksView";
inline constexpr const char* kMetaTaskViewEntry = "Views/Meta/MetaTaskViewEntry";
inline constexpr const char* kMetaRoomsView = "Views/Meta/MetaRoomsView";
inline constexpr const char* kMetaRoomEntry = "Views/Meta/MetaRoomEntry";
inline constexpr const char* kTownView = "Views/Meta/TownView";
inline constexpr const char* kTownViewEntry = "Views/Meta/TownViewEntry";
inline constexpr const char* kPreviewAreaGroupView = "Views/Meta/PreviewAreaGroupView";
inline constexpr const char* kPreviewAreaView = "Views/Meta/PreviewAreaView";
inline constexpr const char* kAreaItemDisplay = "Views/Meta/AreaItemDisplay";
inline constexpr const char* kAreaRewardsView = "Views/Meta/AreaRewardsView";
inline constexpr const char* kRewardsViewEntry = "Views/Meta/RewardsViewEntry";
inline constexpr const char* kTaskRewardsView = "Views/Meta/TaskRewardsView";
inline constexpr const char* kNotEnoughStarsConfirmationView = "Views/Meta/NotEnoughStarsConfirmationView";
// Both offers are item confirmations: one for the next area, one for the next group.
inline constexpr const char* kAreaUnlockedView = "Views/Meta/AreaUnlockedConfirmationView";
inline constexpr const char* kAreaGroupUnlockedView = "Views/Meta/AreaGroupUnlockedConfirmationView";

// The tooltip texts of the town.
inline constexpr const char* kTownTooltipCompleted = "TownTooltipCompleted";
inline constexpr const char* kTownTooltipUncompleted = "TownTooltipUncompleted";
// How long a task's completion plays in the tasks list.
inline constexpr float kTaskCompletionSeconds = 1.2f;

// A progress bar in the house frames, its fill sized by the progress.
ProgressBar* Bar(engine::UiNode& parent, const std::string& name, float width, float height);
// An overlay's shade and its centred panel of the house width.
engine::UiNode OverlayPanel(engine::GameObject& root, float height);
// A row of reward cards in a rewards screen's panel, with its inactive card template beside it.
RewardListDisplay* RewardList(engine::UiNode& panel);

// Registers (or replaces) every template above. Safe to call more than once.
void Register();

}  // namespace MetaViewTemplates
