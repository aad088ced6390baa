#pragma once

class View;

// Asked on every hide of a view (with every other such component on the view
// and its active descendants): true when the view may be deactivated now.
// One that says no hides the view again itself when it is ready.
class IViewHidingBehaviour {
  public:
    virtual ~IViewHidingBehaviour() = default;
    virtual bool OnHiding(View& view) = 0;
};

// Asked on every close of a view: true when the view may be destroyed now.
class IViewClosingBehaviour {
  public:
    virtual ~IViewClosingBehaviour() = default;
    virtual bool OnClosing(View& view) = 0;
};
