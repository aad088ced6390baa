#pragma once

// What a board screen asks of the hints: their triggers are set up and started when a board is
// entered and cleared when the screen goes. The hints subsystem registers its manager as this
// service; while none is registered the board shows no hints of its own beyond the merge hint.
class IHintsManager {
  public:
    virtual ~IHintsManager() = default;
    virtual void InitializeTriggers() = 0;
    virtual void StartTriggers() = 0;
    virtual void ClearTriggers() = 0;
};
