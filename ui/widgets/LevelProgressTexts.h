#pragma once

namespace engine {
class TextGraphic;
}
class ProgressBar;

// How a level's progress reads on a bar with two labels: before the first value "0", an empty
// bar and "N/A"; then the level number, the bar moving to the progress and "count/target".
// Missing parts are skipped.
struct LevelProgressTexts {
    static void ShowEmpty(engine::TextGraphic* levelLabel, ProgressBar* bar, engine::TextGraphic* barLabel);
    // The bar moves over `seconds` while it is shown, else it is set at once.
    static void Show(engine::TextGraphic* levelLabel, ProgressBar* bar, engine::TextGraphic* barLabel,
                     int level, float progress, int count, int target, float seconds);
};
