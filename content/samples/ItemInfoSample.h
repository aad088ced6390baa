#pragma once

#include <memory>
#include <vector>

#include "foundation/locator/ServiceLocator.h"
#include "state/accounts/AccountManager.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/BaseItem.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/ViewManager.h"

class CurvedUITagPath;
class ItemView;
class ProgressBar;
class RevealText;

// A sample screen of the item widgets, for looking at them in a window and
// for the pixel test: the item information overlay showing the third member
// of a family of three bundle items with its price, and on a bar above it a
// progress bar moving to a half, a line of dialogue being revealed, a coin
// flying along an arc to the tagged coin counter and a grid of seven cells.
// Needs the built-in content loaded (ContentPackage) and a scene to build in.
class ItemInfoSample {
  public:
    ItemInfoSample();
    ~ItemInfoSample();
    ItemInfoSample(const ItemInfoSample&) = delete;
    ItemInfoSample& operator=(const ItemInfoSample&) = delete;

    // Builds the screen in the active scene; its moves start in its second
    // frame, once everything has been laid out.
    void Build();
    void StartMoves();

    ItemView* overlay = nullptr;
    ProgressBar* progressBar = nullptr;
    RevealText* dialogue = nullptr;
    CurvedUITagPath* rewardPath = nullptr;

  private:
    void BuildDescriptions();
    void BuildHud();

    MergeableFamilyItemDescription family_;
    std::vector<std::shared_ptr<ItemDescription>> members_;
    ItemDescription pearls_;
    ItemDescription coins_;
    ResourceCostDescription price_;
    std::shared_ptr<BaseItem> shownItem_;
    Halvorn::ServiceLocator locator_;
    Halvorn::UI::UITagManager tags_;
    ViewManager viewManager_;
    AccountManager accounts_;
};
