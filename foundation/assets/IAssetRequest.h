#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Task.h"
#include "engine/routines/Waits.h"

namespace Halvorn::AssetManagement {

// An asynchronous load handed to its caller, who owns it. It goes from
// running to done once; a cancelled request never raises Completed. A routine
// may wait on it: it keeps waiting while the load is not done.
class IAssetRequest : public virtual engine::Object, public engine::CustomYield {
  public:
    engine::Event<IAssetRequest&> Completed;

    // The loaded object; null until loaded or when nothing was found.
    virtual engine::Object* assetObject() const = 0;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    virtual bool isCancelled() const = 0;
    virtual void Release() = 0;
    virtual void Cancel() = 0;
    // Completes with the asset on the main thread (null when cancelled).
    virtual engine::Task<engine::Object*> task() = 0;

    bool keepWaiting() const override { return !isDone(); }
};

// A request typed by what it loads: its asset is null when the loaded object
// is of another class.
template <class T>
class IAssetRequestOf : public IAssetRequest {
  public:
    engine::Event<IAssetRequestOf<T>&> TypedCompleted;

    T* asset() const { return dynamic_cast<T*>(assetObject()); }
    // The task, typed: null when the loaded object is of another class.
    engine::Task<T*> typedTask() { return Cast(task()); }

  private:
    static engine::Task<T*> Cast(engine::Task<engine::Object*> untyped) {
        engine::Object* object = co_await untyped;
        co_return dynamic_cast<T*>(object);
    }
};

// The typed view of an untyped request: it forwards everything and raises
// its own Completed events when the inner request raises its own.
template <class T>
class TypedAssetRequest final : public IAssetRequestOf<T> {
  public:
    explicit TypedAssetRequest(std::shared_ptr<IAssetRequest> inner) : inner_(std::move(inner)) {
        subscription_ = inner_->Completed.Add([this](IAssetRequest&) {
            this->Completed.Invoke(*this);
            this->TypedCompleted.Invoke(*this);
        });
    }
    ~TypedAssetRequest() override { inner_->Completed.Remove(subscription_); }
    TypedAssetRequest(const TypedAssetRequest&) = delete;
    TypedAssetRequest& operator=(const TypedAssetRequest&) = delete;

    engine::Object* assetObject() const override { return inner_->assetObject(); }
    float progress() const override { return inner_->progress(); }
    bool isDone() const override { return inner_->isDone(); }
    bool isCancelled() const override { return inner_->isCancelled(); }
    void Release() override { inner_->Release(); }
    void Cancel() override { inner_->Cancel(); }
    engine::Task<engine::Object*> task() override { return inner_->task(); }

    IAssetRequest& inner() const { return *inner_; }

  private:
    std::shared_ptr<IAssetRequest> inner_;
    std::uint64_t subscription_ = 0;
};

}  // namespace Halvorn::AssetManagement
