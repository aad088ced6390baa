#pragma once

// A refreshable part of a screen whose refresh plays out over time (a bar that animates): it
// reports while it is still refreshing, so the screen can wait for it.
class IAsyncRefreshable {
  public:
    virtual ~IAsyncRefreshable() = default;
    virtual bool isRefreshing() const = 0;
};
