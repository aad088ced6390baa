/*
 * Fills a level label, a progress bar and the bar's label, either with placeholders or with real
 * values. The parts are independent, and a null one is skipped, so a screen may have just some of
 * them.
 */
#include "ui/widgets/LevelProgressTexts.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/util/TextFormat.h"
#include "ui/widgets/ProgressBar.h"

void LevelProgressTexts::ShowEmpty(engine::TextGraphic* levelLabel, ProgressBar* bar,
                                   engine::TextGraphic* barLabel) {
    if (levelLabel)
        levelLabel->SetText("0");
    if (bar)
        bar->SetProgress(0);
    if (barLabel)
        barLabel->SetText("N/A");
}

void LevelProgressTexts::Show(engine::TextGraphic* levelLabel, ProgressBar* bar,
                              engine::TextGraphic* barLabel, int level, float progress, int count, int target,
                              float seconds) {
    if (levelLabel)
        levelLabel->SetText(std::to_string(level));
    // The bar is animated only while visible in the scene; a hidden one jumps to its value at
    // once.
    if (bar && bar->gameObject()->activeInHierarchy())
        bar->SetProgressAsync(progress, seconds);
    else if (bar)
        bar->SetProgress(progress);
    if (barLabel)
        barLabel->SetText(TextFormat::Format("{0}/{1}", {count, target}));
}
