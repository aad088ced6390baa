#pragma once

// A part of a screen that can show its model again after it changed.
class IRefreshable {
  public:
    virtual ~IRefreshable() = default;
    virtual void Refresh() = 0;
};
