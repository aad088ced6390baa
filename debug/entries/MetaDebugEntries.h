#pragma once

#include <memory>
#include <string>

#include "debug/entries/DebugEntryBases.h"
#include "debug/service/MetaDebugHelper.h"

class EventBus;
class TimedEventItemDescription;
class TimedEventsController;
class ViewManager;

// The entries of the Meta tab: screens, timed events and the progression of the town.

// Shows the view of an address, then closes the menu.
class ShowViewDebugEntry : public DebugEntry {
  public:
    explicit ShowViewDebugEntry(std::string address)
        : DebugEntry(DebugGroup::Meta), address(std::move(address)) {}
    std::string address;
    ViewManager* viewManager = nullptr;
    std::string title() const override { return "Show View: " + ViewName(address); }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Apply() override;
    // The address's text after its last "/", cut at its first ".".
    static std::string ViewName(const std::string& address);
};

// Starts a timed event, then closes the menu; its button is off while an event is current.
class StartTimedEventDebugEntry : public UserDebugEntry {
  public:
    explicit StartTimedEventDebugEntry(const TimedEventItemDescription& timedEventDescription)
        : UserDebugEntry(DebugGroup::Meta), timedEventDescription(&timedEventDescription) {}
    const TimedEventItemDescription* timedEventDescription;
    TimedEventsController* timedEventsController = nullptr;
    std::string title() const override;
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void InitializeView(DebugEntryView& entryView) override;
    void Apply() override;
};

// Completes the active area live, with every reward, and then on the save.
class CompleteAreaDebugEntry : public UserDebugEntry {
  public:
    explicit CompleteAreaDebugEntry(DebugGroup group = DebugGroup::Meta) : UserDebugEntry(group) {}
    std::unique_ptr<MetaDebugHelper> metaDebugHelper;
    std::string title() const override { return "Complete Current Area"; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    // While an area controller is registered.
    bool IsAvailable() const override;
    void Apply() override;
};

// Completes the active area group live, with every reward, and then on the save.
class CompleteAreaGroupDebugEntry : public UserDebugEntry {
  public:
    CompleteAreaGroupDebugEntry() : UserDebugEntry(DebugGroup::Meta) {}
    std::unique_ptr<MetaDebugHelper> metaDebugHelper;
    std::string title() const override { return "Complete current restaurant"; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    // While an area-group controller is registered.
    bool IsAvailable() const override;
    void Apply() override;
};
