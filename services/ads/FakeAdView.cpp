/*
 * Builds the placeholder ad's template in code and ends a shown ad. Both buttons lead to Finish,
 * which reports the outcome to the listeners and then removes the whole view.
 */
#include "services/ads/FakeAdView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiBuilder.h"
#include "services/ads/IImpressionData.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"

void FakeAdView::Finish(bool completed) {
    // Listeners run before the destruction is requested, so they can still use the view. The
    // second argument is null because this network has no impression data.
    FinishedEvent.Invoke(completed, nullptr);
    engine::Destroy(gameObject());
}

void RegisterFakeAdViewTemplate() {
    engine::PrefabRegistry::Register(FakeAdView::TEMPLATE_NAME, [] {
        using namespace HouseStyle;
        auto root = engine::GameObject::CreateDetached<engine::RectTransform>("FakeAdView");
        auto* canvas = root->AddComponent<engine::Canvas>();
        // The high sorting order puts the ad above canvases with lower orders.
        canvas->SetSortingOrder(500);
        root->AddComponent<engine::CanvasScaler>()->screenMatchMode =
            engine::CanvasScaler::ScreenMatchMode::Expand;
        root->AddComponent<engine::GraphicRaycaster>();
        auto* view = root->AddComponent<FakeAdView>();
        // Child names matter from here on: the tests look up paths such as "Panel/Content/Finish".
        engine::UiNode screen(root.get());
        screen.Panel("Backdrop", Palette::Backdrop).Stretch();
        engine::UiNode panel = screen.Panel("Panel", Palette::Parchment).Size(600, 640);
        engine::UiNode column = panel.Column("Content", 28, {40, 40, 48, 48}).Stretch();
        column.Label("Title", "Advertisement", ViewStyle::PlainTextOf(TextRole::Heading)).Preferred(-1, 100);
        engine::TextStyle body = ViewStyle::PlainTextOf(TextRole::Body);
        body.color = Palette::Ink;
        column.Label("Body", "A placeholder for a video advertisement.", body).Preferred(-1, 160);
        column.Button("Finish", Palette::Teal, "Finish", ViewStyle::PlainTextOf(TextRole::Button))
            .Preferred(-1, 96)
            .OnClick(view, &FakeAdView::OnFinishClicked);
        engine::UiNode skip =
            column.Button("Skip", Palette::Copper, "Skip", ViewStyle::PlainTextOf(TextRole::Button))
                .Preferred(-1, 96)
                .OnClick(view, &FakeAdView::OnSkipClicked);
        // This points at the template's own button. RemapReferences redirects it to the copy in
        // each clone, so removing the skip button from a rewarded ad leaves the template intact.
        view->skipButton = skip.object();
        return root;
    });
}
