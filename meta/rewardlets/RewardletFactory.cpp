/*
 * Builds a template's object through the service locator and hands back the rewardlet component on
 * it. Failures end in null instead of an exception, so a caller needs a single check.
 */
#include "meta/rewardlets/RewardletFactory.h"

#include <exception>

#include "engine/log/Log.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/rewardlets/RewardletBase.h"

RewardletBase* RewardletFactory::Create(const std::string& templateAddress, engine::Transform* parent) {
    engine::GameObject* copy = nullptr;
    try {
        // A template that throws while being built costs one icon, not the whole playback.
        copy = ServiceLocatorExtensions::Instantiate(
            serviceLocator_, Halvorn::AssetManagement::AssetReference(templateAddress), parent, false, true);
    } catch (const std::exception& error) {
        engine::Log::Error("The rewardlet template " + templateAddress + " cannot be built: " + error.what(),
                           "Rewardlets");
        return nullptr;
    }
    if (!copy)
        return nullptr;
    auto* rewardlet = copy->GetComponent<RewardletBase>();
    if (!rewardlet) {
        engine::Log::Error("The template " + templateAddress + " has no rewardlet", "Rewardlets");
        // Without a rewardlet no manager could ever play or remove the copy, so it is destroyed
        // here and null is returned below.
        engine::Destroy(copy);
    }
    return rewardlet;
}
