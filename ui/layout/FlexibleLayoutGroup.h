#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/LayoutGroup.h"

// A grid of a fixed number of columns filled in rows from the top. Cells take
// their preferred size and shrink, down to a minimum, when the rectangle is too
// small; they can keep the preferred cell's aspect ratio. Each row is aligned
// on its own by the child alignment, so a short last row sits centred (or to
// one side) under the full rows.
class FlexibleLayoutGroup : public engine::Cloneable<FlexibleLayoutGroup, engine::LayoutGroup> {
  public:
    // The number of columns (the name is spelled as the board code knows it).
    int constraitCount() const { return _constraitCount; }
    void SetConstraitCount(int value) { SetProperty(_constraitCount, value); }
    bool preserveCellAspectRatio() const { return _preserveCellAspectRatio; }
    void SetPreserveCellAspectRatio(bool value) { SetProperty(_preserveCellAspectRatio, value); }
    engine::Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(engine::Vector2 value) { SetProperty(_cellSize, value); }
    engine::Vector2 minCellSize() const { return _minCellSize; }
    void SetMinCellSize(engine::Vector2 value) { SetProperty(_minCellSize, value); }
    engine::Vector2 spacing() const { return _spacing; }
    void SetSpacing(engine::Vector2 value) { SetProperty(_spacing, value); }
    // The cell size of the last layout pass.
    engine::Vector2 actualCellSize;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Shrinks one side of areaSize so that it takes the aspect ratio (x over y) of size.
    static void PreserveAspectRatio(engine::Vector2& areaSize, engine::Vector3 size);

  private:
    int _constraitCount = 3;
    bool _preserveCellAspectRatio = false;
    engine::Vector2 _cellSize{100, 100};
    engine::Vector2 _minCellSize{50, 50};
    engine::Vector2 _spacing{0, 0};
};
