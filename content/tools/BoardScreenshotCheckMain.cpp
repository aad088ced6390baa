// Checks a screenshot of the board screen (the whole window, any size of the portrait
// reference's shape): the designed board's fog covers rows 0 to 3, tangles cover row 4, the
// two producers stand on row 6 and the rows between are empty slots.
// Usage: ostrel-board-screenshot-check FILE. Exit code 0 when the picture shows that board.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/board/BoardGameViewTemplate.h"
#include "content/board/BoardTemplates.h"
#include "content/testing/Pixels.h"
#include "ui/style/HouseStyle.h"

namespace {

// Judges a picture by colour averages alone: main walks the grid and asks CellMean for the average
// of each cell's middle, then tests that average against what the cell's row and column call for.
// CellMean maps cell positions from the 720x1280 reference layout to pixels, so the same rules
// serve every picture size. A mismatch is printed and counted, and the count decides the exit
// code.
struct Mean {
    double r = 0, g = 0, b = 0;
    // Sum of the three channel differences, from 0 to 765; the colour's channels are fractions and
    // are scaled by 255 to match the pixel bytes.
    double DistanceTo(engine::Color c) const {
        return std::abs(r - c.r * 255) + std::abs(g - c.g * 255) + std::abs(b - c.b * 255);
    }
    double brightness() const { return (r + g + b) / 3; }
};

// The mean colour of the middle half of a cell.
Mean CellMean(const content_testing::Pixels& shot, int x, int y) {
    // The smaller ratio makes the whole reference area fit. A 1440x1600 picture gives min(2, 1.25)
    // = 1.25, so it is 1152 units wide and left is (1152 - 720) / 2 = 216.
    const double scale = std::min(shot.width / 720.0, shot.height / 1280.0);
    const double left = (shot.width / scale - 720) / 2;
    const double top = (shot.height / scale - 1280) / 2;
    const double step = BoardTemplates::kCellSize + BoardTemplates::kCellSpacing;
    const double boardLeft =
        (720 - step * BoardGameViewTemplate::kColumns) / 2 + BoardTemplates::kCellSpacing / 2;
    const double cx = (left + boardLeft + step * x + BoardTemplates::kCellSize / 2) * scale;
    const double cy = (top + BoardGameViewTemplate::kBoardTop + BoardTemplates::kCellSpacing / 2 + step * y +
                       BoardTemplates::kCellSize / 2) *
                      scale;
    // A quarter of the cell on either side of the centre keeps borders and neighbours out of the
    // mean.
    const int half = static_cast<int>(BoardTemplates::kCellSize * scale / 4);
    Mean mean;
    int n = 0;
    for (int py = static_cast<int>(cy) - half; py <= static_cast<int>(cy) + half; ++py)
        for (int px = static_cast<int>(cx) - half; px <= static_cast<int>(cx) + half; ++px) {
            // Pixels outside the picture are left out of both sum and count, which also keeps the
            // index below in range.
            if (px < 0 || py < 0 || px >= shot.width || py >= shot.height)
                continue;
            const std::size_t i = (static_cast<std::size_t>(py) * shot.width + px) * 4;
            mean.r += shot.rgba[i];
            mean.g += shot.rgba[i + 1];
            mean.b += shot.rgba[i + 2];
            ++n;
        }
    // With no pixel inside the picture the mean stays black instead of dividing by zero.
    if (n > 0) {
        mean.r /= n;
        mean.g /= n;
        mean.b /= n;
    }
    return mean;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostrel-board-screenshot-check FILE\n");
        return 2;
    }
    const auto shot = content_testing::LoadPixels(argv[1]);
    if (shot.rgba.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const engine::Color slot = HouseStyle::Palette::Slot;
    int faults = 0;
    // Reports and carries on, so one run lists every cell that differs.
    const auto expect = [&](bool ok, int x, int y, const char* what, const Mean& m) {
        if (ok)
            return;
        ++faults;
        std::fprintf(stderr, "cell %d,%d should show %s (mean colour %.0f %.0f %.0f)\n", x, y, what, m.r, m.g,
                     m.b);
    };
    for (int y = 0; y < BoardGameViewTemplate::kRows; ++y)
        for (int x = 0; x < BoardGameViewTemplate::kColumns; ++x) {
            const Mean m = CellMean(shot, x, y);
            // Being 9 off in each channel sums to 27 and still counts as empty; 10 off sums to 30
            // and does not.
            const bool empty = m.DistanceTo(slot) < 30;
            // The order of the branches matters: the producers at columns 2 and 4 must be picked
            // out before the rest of row 6 is taken as empty. What no branch names, such as row 8
            // columns 2 to 4, must hold an item.
            if (y <= 3)
                expect(m.brightness() > 140 && m.b >= m.r, x, y, "fog", m);
            else if (y == 4)
                expect(!empty && m.brightness() < 140, x, y, "a tangle", m);
            else if (y == 6 && (x == 2 || x == 4))
                expect(!empty, x, y, "a producer", m);
            else if (y == 5 || y == 7 || (y == 6) || (y == 8 && (x < 2 || x > 4)))
                expect(empty, x, y, "an empty slot", m);
            else
                expect(!empty, x, y, "an item", m);
        }
    if (faults == 0)
        std::printf("%s shows the designed board\n", argv[1]);
    return faults == 0 ? 0 : 1;
}
