#pragma once

class BaseItem;

// What the player state asks of the board display: whether it is ready (every
// slot display of its board exists) and which board item it shows. The board
// display registers itself in the service locator under this interface.
class IBoardDisplay {
  public:
    virtual ~IBoardDisplay() = default;

    // False once the display's scene object is gone.
    virtual bool hasSceneObject() const = 0;
    virtual bool isReady() const = 0;
    // The board item shown, or none.
    virtual BaseItem* boardItem() const = 0;
};
