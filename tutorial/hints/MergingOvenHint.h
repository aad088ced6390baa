#pragma once

#include <memory>

#include "board/model/SlotFilter.h"
#include "engine/core/Event.h"
#include "state/context/DescriptionRef.h"
#include "tutorial/hints/HintDescription.h"
#include "tutorial/hints/HintTrigger.h"
#include "tutorial/hints/HintTutorialHandler.h"

class Slot;
class SlotDisplay;
class TutorialDescription;
class TutorialManager;

// The oven hint: the first time the player selects a slot whose item matches the filter (the
// workbench), its tutorial explains it, until the slot is deselected or the tutorial ends.
class MergingOvenHintDescription : public HintDescription {
  public:
    SlotFilter ovenFilter;
    DescriptionRef<TutorialDescription> tutorialDescription;

    std::unique_ptr<HintTrigger> CreateTrigger(Halvorn::IServiceLocator& serviceLocator) const override;
    std::unique_ptr<IHintHandler> CreateHandler(std::shared_ptr<IHint> hint,
                                                Halvorn::IServiceLocator& serviceLocator) const override;
};

class MergingOvenHint : public IHint {
  public:
    explicit MergingOvenHint(Slot* slot) : slot(slot) {}
    Slot* slot;
};

// Fires at once for an oven that is selected already, else at the first selection of one.
class MergingOvenHintTrigger : public HintTrigger {
  public:
    MergingOvenHintTrigger(const MergingOvenHintDescription& description, TutorialManager& tutorialManager,
                           Halvorn::IServiceLocator& serviceLocator);
    ~MergingOvenHintTrigger() override;

    TutorialManager* tutorialManager;
    Halvorn::IServiceLocator* serviceLocator;

    // While the hint's tutorial is not completed.
    bool CanBeStarted() override;
    void Start() override;
    void Stop() override;

  private:
    const MergingOvenHintDescription& description() const;
    void OnSlotSelected(SlotDisplay* slotDisplay);

    engine::Event<SlotDisplay*>::Id selectedSubscription_ = 0;
};

// Ends when any slot is deselected or the hint's tutorial completes.
class MergingOvenHintHandler : public HintTutorialHandler {
  public:
    MergingOvenHintHandler(std::shared_ptr<MergingOvenHint> hint,
                           const MergingOvenHintDescription& description, TutorialManager& tutorialManager,
                           IAccountManager& accountManager);
    ~MergingOvenHintHandler() override;

    std::shared_ptr<MergingOvenHint> hint;
    const MergingOvenHintDescription* hintDescription;

    void Start() override;
    void Stop() override;

  private:
    engine::Event<>::Id deselectedSubscription_ = 0;
};
