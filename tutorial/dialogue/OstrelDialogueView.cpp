/*
 * Lays out the cast for each step, then lets the base show the menu and call SetText, which starts
 * the new text. The reveal's completion event brings up the arrow, and a tap either completes the
 * text or goes on to raise NextEvent. ForceNext calls OnNext directly, so it skips the reveal
 * check in Next.
 */
#include "tutorial/dialogue/OstrelDialogueView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/i18n/ILocalization.h"
#include "foundation/locator/IServiceLocator.h"
#include "tutorial/dialogue/CharacterDialogueEntry.h"
#include "tutorial/dialogue/CharacterDialogueStepData.h"
#include "tutorial/dialogue/DialogueStep.h"
#include "ui/widgets/RevealText.h"

bool OstrelDialogueView::interactable() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->interactable;
}

void OstrelDialogueView::interactable(bool value) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = value;
        group->blocksRaycasts = value;
    }
}

void OstrelDialogueView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    localization_ = serviceLocator.GetService<Halvorn::I18n::ILocalization>();
}

void OstrelDialogueView::OnEnable() {
    DialogueView::OnEnable();
    // The flag keeps one subscription however often this runs.
    if (RevealText* reveal = revealText.Get(); reveal && !listening_) {
        reveal->completeReveal.Add(this, &OstrelDialogueView::OnCompleteReveal);
        listening_ = true;
    }
}

void OstrelDialogueView::OnDisable() {
    if (RevealText* reveal = revealText.Get(); reveal && listening_)
        reveal->completeReveal.Remove(this, &OstrelDialogueView::OnCompleteReveal);
    // Cleared even when the reveal text is gone, so a later OnEnable can subscribe again.
    listening_ = false;
    DialogueView::OnDisable();
}

void OstrelDialogueView::SetDialogueStep(const DialogueStep& step) {
    // Hiding every place first keeps leftovers off stage: after a cast of three, a cast of one
    // leaves the other two hidden.
    for (const auto& entry : characterEntries)
        if (CharacterDialogueEntry* live = entry.Get())
            live->gameObject()->SetActive(false);
    if (const auto* cast = step.GetData<CharacterDialogueStepData>()) {
        const std::size_t shown = std::min(cast->characters.size(), characterEntries.size());
        for (std::size_t i = 0; i < shown; ++i) {
            CharacterDialogueEntry* entry = characterEntries[i].Get();
            const DialogueCharacter* character = cast->characters[i].character.get();
            // A skipped place stays hidden and later characters keep their index, so
            // activeCharacterIndex still matches the right one.
            if (!entry || !character)
                continue;
            entry->gameObject()->SetActive(true);
            entry->SetCharacter(*character, cast->characters[i].stateId,
                                static_cast<int>(i) == cast->activeCharacterIndex);
        }
    } else {
        for (const auto& entry : characterEntries)
            if (CharacterDialogueEntry* live = entry.Get())
                live->Clear();
    }
    // Comes last so the cast is in place before the menu shows and the text starts.
    DialogueView::SetDialogueStep(step);
}

void OstrelDialogueView::SetText(const std::string& text) {
    RevealText* reveal = revealText.Get();
    // The reveal of an earlier step ends quietly, so it shows no arrow over the new text.
    if (reveal)
        reveal->StopReveal(false);
    ShowArrow(false);
    // Without a localization service the identifier itself is shown.
    if (reveal)
        reveal->SetText(localization_ ? localization_->GetWithReplacementTokens(text) : text);
}

void OstrelDialogueView::Next() {
    RevealText* reveal = revealText.Get();
    if (reveal && reveal->isRevealing()) {
        reveal->StopReveal(true);
        return;
    }
    DialogueView::Next();
}

void OstrelDialogueView::OnCompleteReveal() {
    // Reads interactable at the moment the reveal completes.
    ShowArrow(interactable());
}

void OstrelDialogueView::ShowArrow(bool show) {
    if (engine::GameObject* shown = arrow.Get())
        shown->SetActive(show);
}
