/*
 * Describes the ad types to the engine's reflection, so that their fields can be reached by name.
 * One function covers the save records of the video-ad items; the other covers the descriptions
 * and enums of the balance data and also registers the fake ad view's template. The two are
 * independent of each other. Each first calls the registrations of the item, reward and other
 * types that its own entries build on.
 */
#include "services/ads/AdRegistration.h"

#include "engine/reflection/Reflect.h"
#include "services/ads/AdProviderDescriptions.h"
#include "services/ads/FakeAdView.h"
#include "services/ads/VideoAdItems.h"
#include "state/appointments/AppointmentTypes.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/RewardRegistration.h"
#include "state/requirements/RequirementDataAssets.h"

void RegisterAdRecordTypes() {
    // The lambda runs when control first reaches this static; later calls find it initialised and
    // skip the whole body. The language also makes concurrent first callers wait for it to finish.
    static const bool registered = [] {
        // These come first because the records below derive from ItemNode and hold appointment and
        // reward nodes.
        RegisterItemRecordTypes();
        RegisterAppointmentNodeTypes();
        RegisterRewardRecordTypes();
        // The quoted string is the name the record is registered under, and it differs from the
        // C++ class name. Renaming the class leaves it alone, while editing the string changes the
        // registered name.
        engine::Reflect<InterstitialVideoAdItemNode>("InterstitialVideoAdItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("resetAppointment", &InterstitialVideoAdItemNode::resetAppointment);
        engine::Reflect<GiftVideoAdItemNode>("GiftVideoAdItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("views", &GiftVideoAdItemNode::views)
            .Field("resetAppointment", &GiftVideoAdItemNode::resetAppointment);
        engine::Reflect<BoostVideoAdItemNode>("BoostVideoAdItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("matchId", &BoostVideoAdItemNode::matchId)
            .Field("rewards", &BoostVideoAdItemNode::rewards);
        return true;
    }();
    (void)registered;
}

void RegisterAdDataAssets() {
    static const bool registered = [] {
        RegisterItemDataAssets();
        RegisterRewardDataAssets();
        RegisterRequirementDataAssets();
        // The members come from the named-enum declaration, so a new AdType needs no edit here.
        // RuntimePlatform is listed by hand below, and a platform added to it needs its own line.
        engine::ReflectEnumMembers<AdType>("AdType");
        engine::ReflectEnum<engine::RuntimePlatform>("RuntimePlatform")
            .Value("Linux", engine::RuntimePlatform::Linux)
            .Value("Android", engine::RuntimePlatform::Android)
            .Value("IPhone", engine::RuntimePlatform::IPhone)
            .Value("TvOS", engine::RuntimePlatform::TvOS);
        // The stored field is _active, not the virtual active(). A subclass may answer differently
        // from its data: FakeAdProviderDescription returns false even when _active is true.
        engine::Reflect<AdProviderDescription>("AdProviderDescription")
            .Field("id", &AdProviderDescription::id)
            .Field("_active", &AdProviderDescription::_active)
            .Field("platforms", &AdProviderDescription::platforms);
        engine::Reflect<FakeAdProviderDescription>("FakeAdProviderDescription")
            .Base<AdProviderDescription>()
            .Field("viewTemplate", &FakeAdProviderDescription::viewTemplate);
        engine::Reflect<AdProviderGroupDescription>("AdProviderGroupDescription")
            .Field("id", &AdProviderGroupDescription::id)
            .Field("adProviders", &AdProviderGroupDescription::adProviders);
        engine::Reflect<VideoAdItemDescription>("VideoAdItemDescription")
            .Base<ItemDescription>()
            .Field("adProviderGroup", &VideoAdItemDescription::adProviderGroup)
            .Field("requirements", &VideoAdItemDescription::requirements)
            .Field("analyticsType", &VideoAdItemDescription::analyticsType);
        engine::Reflect<InterstitialVideoAdItemDescription>("InterstitialVideoAdItemDescription")
            .Base<VideoAdItemDescription>()
            .Field("resetTime", &InterstitialVideoAdItemDescription::resetTime);
        engine::Reflect<GiftVideoAdItemDescription>("GiftVideoAdItemDescription")
            .Base<VideoAdItemDescription>()
            .Field("bucketRewards", &GiftVideoAdItemDescription::bucketRewards)
            .Field("rewards", &GiftVideoAdItemDescription::rewards)
            .Field("resetDuration", &GiftVideoAdItemDescription::resetDuration)
            .Field("viewsPerReset", &GiftVideoAdItemDescription::viewsPerReset);
        engine::Reflect<BoostVideoAdItemDescription>("BoostVideoAdItemDescription")
            .Base<VideoAdItemDescription>()
            .Field("eligibleItems", &BoostVideoAdItemDescription::eligibleItems)
            .Field("boostFactor", &BoostVideoAdItemDescription::boostFactor);
        RegisterFakeAdViewTemplate();
        return true;
    }();
    (void)registered;
}
