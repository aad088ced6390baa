#pragma once

// What the requirement context reads of an area and its meta tasks. The
// meta-game's area item, area description and task classes implement these.
class IMetaTask {
  public:
    virtual ~IMetaTask() = default;
    virtual bool IsComplete() const = 0;
};

class IAreaItem {
  public:
    virtual ~IAreaItem() = default;
    virtual bool IsComplete() const = 0;
    // The area's created task with that description id, or none.
    virtual const IMetaTask* FindTask(int taskId) const = 0;
};

class IAreaItemDescription {
  public:
    virtual ~IAreaItemDescription() = default;
    // True when the area's task tree holds a task of that id.
    virtual bool HasTask(int taskId) const = 0;
};
