#pragma once

#include <vector>

#include "board/model/GridPosition.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "state/context/DescriptionRef.h"
#include "tutorial/script/ScriptStep.h"

class Board;
class BoardDisplay;
class ItemDescription;
class Slot;
class View;
class ViewManager;

// Finishes one frame after a board view is ready. It takes the board display of the first view
// (in creation order) that shows an active one; with none it waits for views to be made, and
// takes the board display of each made view at once, also while that view is still inactive.
class WaitForBoardDisplayScriptStep : public ScriptStep {
  public:
    ViewManager* viewManager = nullptr;
    engine::Ref<BoardDisplay> boardDisplay;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartScriptStep() override;
    void Finish() override;
    void OnViewCreated(View* view);
    void OnBoardReady(BoardDisplay* display);

  private:
    void Take(BoardDisplay& display);
    void FinishNextFrame();
    void StopListening();

    engine::Event<View*>::Id viewCreated_ = 0;
    engine::Event<BoardDisplay*>::Id boardReady_ = 0;
    bool finishing_ = false;
};

// Finishes when an item of the description lands on a slot of the shown board (by a merge or
// any other placement), on one of `cells` when filterForCells is set.
class WaitForMergeScriptStep : public ScriptStep {
  public:
    DescriptionRef<ItemDescription> mergeableItemDescription;
    bool filterForCells = false;
    std::vector<GridPosition> cells;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    engine::Ref<BoardDisplay> boardDisplay;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // Takes the registered board view before the base start, listens to its board after it;
    // without a board view it logs the fault and waits until it is interrupted.
    void StartScriptStep() override;
    void Finish() override;
    void OnDestroy() override { StopListening(); }
    void OnSlotItemChanged(Slot& slot, int oldItemUid);

  private:
    void StopListening();

    engine::Ref<Board> board_;
    engine::Event<Slot&, int>::Id slotChanged_ = 0;
};
