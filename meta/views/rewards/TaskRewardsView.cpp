/*
 * Queues one flying reward per listed reward when the view closes. OnClose calls QueueRewardlets
 * unless the view is being destroyed, then runs the base close. Rewards and displays are matched
 * by index, and the display's position becomes the start point handed to the queue.
 */
#include "meta/views/rewards/TaskRewardsView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "meta/rewardlets/RewardsQueue.h"
#include "meta/views/rewards/RewardDisplays.h"
#include "ui/views/UICamera.h"

void TaskRewardsView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    RewardsView::AssignServices(serviceLocator);
    rewardsQueue_ = serviceLocator.GetService<RewardsQueue>();
}

void TaskRewardsView::OnClose() {
    // Queueing comes before the base close, so that the start points are read from the list as it
    // was shown.
    if (!isDestroying())
        QueueRewardlets();
    RewardsView::OnClose();
}

void TaskRewardsView::QueueRewardlets() {
    // A close held back by a leave animation comes here again; the rewards fly once.
    if (queued_ || !rewardsQueue_)
        return;
    queued_ = true;
    // The first UI camera is preferred and the main camera is the fallback; with neither, screen
    // coordinates are used directly as the start point.
    const engine::Camera* camera =
        UICamera::instances().empty() ? engine::Camera::main() : UICamera::instances().front()->camera();
    RewardListDisplay* list = rewardList.Get();
    for (std::size_t i = 0; i < rewards().size(); ++i) {
        // Stays at zero when no display can be measured, and the reward is queued all the same:
        // with 3 rewards and 2 displays, the one at index 2 starts from the origin.
        engine::Vector3 start{};
        GenericDisplay<RewardPtr>* display = list && static_cast<int>(i) < list->count()
                                                 ? list->GetDisplayAtIndex(static_cast<int>(i))
                                                 : nullptr;
        if (display)
            if (auto* rect = dynamic_cast<engine::RectTransform*>(display->transform())) {
                const engine::Vector2 screen = RectTransformUtils::AnchorPosToScreenPos(*rect, camera);
                const engine::Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0})
                                                     : engine::Vector3{screen.x, screen.y, 0};
                // Keeps x and y but drops the camera's depth, so the start point lies on the z = 0
                // plane.
                start = {world.x, world.y, 0};
            }
        rewardsQueue_->QueueRewardlet(kHomeTag, rewards()[i], start);
    }
}
