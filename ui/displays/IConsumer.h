#pragma once

// Anything that can be given an object to show.
template <class T>
class IConsumer {
  public:
    virtual ~IConsumer() = default;
    virtual const T& objectToConsume() const = 0;
    virtual void SetObjectToConsume(T objectToConsume) = 0;
};
