#pragma once

// A screen flow: the controller of one stretch of the game's screens (the main
// menu, the board game, an event). Start makes it active (it shows its screens
// and listens), Stop makes it inactive but keeps it ready to start again, and
// TearDown releases it for good.
class IFlowController {
  public:
    virtual ~IFlowController() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void TearDown() = 0;
};
