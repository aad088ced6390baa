/*
 * Runs the meta game's commands against the test town and lets tests compare the live state with
 * the saved one. The constructor registers the commands and subscribes a record for each event
 * type, so a test can run a command and then read which payloads were posted. SavedTasks() and
 * LiveTasks() write both models in the same text form, which makes them directly comparable.
 */
#include "meta/testing/MetaWorld.h"

#include "state/user/LocalUserNodeExtensions.h"

MetaWorld::MetaWorld() {
    // Command<T>() looks a command up in this registry, so each must be registered before a test
    // asks for it.
    world.validation->RegisterCommand<UnlockAreaGroupValidationCommand>();
    world.validation->RegisterCommand<CompleteAreaGroupValidationCommand>();
    world.validation->RegisterCommand<CompleteMetaTaskValidationCommand>();
    world.validation->RegisterCommand<MarkMetaTaskAsSeenValidationCommand>();
    Record(unlockedAreas);
    Record(unlockedGroups);
    Record(completedAreas);
    Record(completedGroups);
    Record(completedSites);
    Record(completedTasks);
    Record(failedTasks);
}

MetaWorld::~MetaWorld() = default;

template <class T>
void MetaWorld::Record(std::vector<T>& into) {
    // The handler keeps a reference to the record, so the vector must stay at its address for as
    // long as the bus can post.
    world.eventBus.Subscribe<T>([&into](engine::Object*, const T& args) { into.push_back(args); });
}

void MetaWorld::UnlockGroup(int groupId) {
    // No callbacks are passed; tests see the outcome in the event records or the player's items.
    Command<UnlockAreaGroupValidationCommand>().Run(content.Group(groupId), nullptr, nullptr);
}

bool MetaWorld::CompleteTask(int taskId) {
    // The flag is read as soon as Run returns, so only a success reported during the call counts;
    // a refusal leaves it false.
    bool succeeded = false;
    Command<CompleteMetaTaskValidationCommand>().Run(
        content.Task(taskId), [&] { succeeded = true; }, nullptr);
    return succeeded;
}

bool MetaWorld::MarkSeen(int taskId) {
    bool succeeded = false;
    Command<MarkMetaTaskAsSeenValidationCommand>().Run(
        content.Task(taskId), [&] { succeeded = true; }, nullptr);
    return succeeded;
}

int MetaWorld::SavedStars() {
    // Reads the save, while Stars() reads the live player, so a test can tell whether both were
    // changed.
    return LocalUserNodeExtensions::GetItemCount(world.save(), *content.stars);
}

std::shared_ptr<AreaItemNode> MetaWorld::SavedArea(int id) {
    return LocalUserNodeExtensions::FindItem<AreaItemNode>(world.save(), id);
}

namespace {
std::string TaskText(int id, bool complete, bool seen) {
    // A task that is both complete and seen reads "62111:c:s", and an open one just "62111".
    return std::to_string(id) + (complete ? ":c" : "") + (seen ? ":s" : "");
}
}  // namespace

std::string MetaWorld::SavedTasks(int areaId) {
    const auto area = SavedArea(areaId);
    // A missing area and an area without a task list both give "none", but an empty list gives an
    // empty string.
    if (!area || !area->tasks)
        return "none";
    std::string text;
    for (const auto& task : *area->tasks)
        text += (text.empty() ? "" : " ") + TaskText(task->id, task->isComplete, task->completeSeen);
    return text;
}

std::string MetaWorld::LiveTasks(int areaId) {
    const auto area = Area(areaId);
    if (!area)
        return "none";
    std::string text;
    // Records keep the list's own order, so a comparison also checks the order of tasks.
    for (const auto& task : area->tasks)
        text += (text.empty() ? "" : " ") +
                TaskText(task->description->Id(), task->isComplete, task->completeSeen);
    return text;
}
