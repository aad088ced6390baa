#pragma once

// A consumer that holds on to something (subscriptions, loaded pictures, a
// bound id) and lets go of it when its display lets go of its object.
class IUnsetable {
  public:
    virtual ~IUnsetable() = default;
    virtual void Unset() = 0;
};
