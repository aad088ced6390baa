#pragma once

// A service call that can be withdrawn before its answer comes.
class IRequest {
  public:
    virtual ~IRequest() = default;
    // Withdraws the call; true when it is withdrawn.
    virtual bool Cancel() = 0;
    // The answer, if it still comes, reaches nobody.
    virtual void RemoveCallback() = 0;
};
