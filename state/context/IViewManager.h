#pragma once

#include "state/requirements/TypeQuery.h"

// What the player state asks of the view manager: whether a view of a given
// class is shown. The view manager of the user interface implements it and is
// found in the service locator under this interface.
class IViewManager {
  public:
    virtual ~IViewManager() = default;

    // True when an active view of that class (or a subclass) exists.
    virtual bool IsViewActive(const TypeQuery& viewType) const = 0;

    template <class T>
    bool IsViewActive() const {
        return IsViewActive(TypeQuery::Of<T>());
    }
};
