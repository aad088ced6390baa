#pragma once

#include "engine/scene/Component.h"
#include "ui/displays/IConsumer.h"

// A component that is given one model object and shows it, usually through
// smaller consumers below it.
template <class T>
class GenericDisplay : public engine::Component, public IConsumer<T> {
  public:
    GenericDisplay() { receivesFrameCalls_ = false; }
    GenericDisplay(const GenericDisplay& other) : Component(other) { receivesFrameCalls_ = false; }

    const T& objectToConsume() const override { return objectToConsume_; }
    bool isInitialized() const { return isInitialized_; }
    // Stores the object and marks the display initialized.
    void SetObjectToConsume(T objectToConsume) override {
        objectToConsume_ = std::move(objectToConsume);
        isInitialized_ = true;
    }

  protected:
    void SetInitialized(bool value) { isInitialized_ = value; }

  private:
    T objectToConsume_{};
    bool isInitialized_ = false;
};
