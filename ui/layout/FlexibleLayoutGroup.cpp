/*
 * Lays children out in rows of at most _constraitCount cells, shrinking the cells towards a
 * minimum when they do not fit. The two calculations settle the width and height in
 * actualCellSize, which the layout passes then use, so they have to run first. The vertical pass
 * places the children on both axes.
 */
#include "ui/layout/FlexibleLayoutGroup.h"

#include <algorithm>
#include <cmath>

using engine::RectTransform;
using engine::Vector2;

void FlexibleLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const float n = static_cast<float>(rectChildren().size());
    const float columns = std::min(static_cast<float>(_constraitCount), n);
    const float width = rectTransform() ? rectTransform()->rect().width : 0;
    const float padding = static_cast<float>(this->padding().horizontal());
    float cell = _cellSize.x;
    // The last cell has no spacing after it: three cells of 100 with spacing 10 and padding 20
    // need 20 + 330 - 10 = 340.
    float total = padding + (cell + _spacing.x) * columns - _spacing.x;
    if (total > width) {
        // Solves the same sum for the cell. At a width of 250 that is (250 + 10 - 20) / 3 - 10 =
        // 70. The minimum size wins over the fit, so the new total can still exceed the width.
        cell = std::max(_minCellSize.x, (width + _spacing.x - padding) / columns - _spacing.x);
        total = padding + (cell + _spacing.x) * columns - _spacing.x;
    }
    actualCellSize.x = cell;
    SetLayoutInputForAxis(total, total, -1, 0);
}

void FlexibleLayoutGroup::CalculateLayoutInputVertical() {
    const float n = static_cast<float>(rectChildren().size());
    // The 0.001 keeps an exact multiple of the column count from rounding up.
    const float rows = std::ceil(n / static_cast<float>(_constraitCount) - 0.001f);
    const float height = rectTransform() ? rectTransform()->rect().height : 0;
    const float padding = static_cast<float>(this->padding().vertical());
    float cell = _cellSize.y;
    float total = padding + (cell + _spacing.y) * rows - _spacing.y;
    if (height < total) {
        cell = std::max(_minCellSize.y, (height + _spacing.y - padding) / rows - _spacing.y);
        total = padding + (cell + _spacing.y) * rows - _spacing.y;
    }
    actualCellSize.y = cell;
    SetLayoutInputForAxis(total, total, -1, 1);
}

void FlexibleLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* child : rectChildren()) {
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(actualCellSize);
    }
}

void FlexibleLayoutGroup::SetLayoutVertical() {
    // Left to this pass because the ratio needs both sides of the cell.
    if (_preserveCellAspectRatio)
        PreserveAspectRatio(actualCellSize, {_cellSize.x, _cellSize.y, 0});
    const int n = static_cast<int>(rectChildren().size());
    const int c = std::max(1, _constraitCount);
    // Seven children in three columns make 7 / 3 + 1 = 3 rows. No children still count as one row,
    // whose inner loop then does nothing.
    const int rows = n <= c ? 1 : n / c + (n % c != 0 ? 1 : 0);
    const Vector2 cell = actualCellSize;
    const float startY =
        GetStartOffset(1, static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * _spacing.y);
    for (int r = 0; r < rows; ++r) {
        const int k = std::min(c, n - c * r);
        // Worked out per row, so a last row with a single child is aligned by its own width and
        // not by that of a full row.
        const float startX =
            GetStartOffset(0, static_cast<float>(k) * cell.x + static_cast<float>(k - 1) * _spacing.x);
        for (int i = c * r; i < c * r + k; ++i) {
            RectTransform* child = rectChildren()[static_cast<std::size_t>(i)];
            const int column = i % c;
            const int row = i / c;
            SetChildAlongAxis(child, 0, startX + (cell.x + _spacing.x) * static_cast<float>(column), cell.x);
            SetChildAlongAxis(child, 1, startY + (cell.y + _spacing.y) * static_cast<float>(row), cell.y);
        }
    }
}

// Shrinks one side of areaSize to reach the ratio of size: 100 by 50 with a ratio of 1 becomes 50
// by 50.
void FlexibleLayoutGroup::PreserveAspectRatio(Vector2& areaSize, engine::Vector3 size) {
    const float ratio = size.x / size.y;
    if (ratio > areaSize.x / areaSize.y)
        areaSize.y = areaSize.x / ratio;
    else
        areaSize.x = areaSize.y * ratio;
}
