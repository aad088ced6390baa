/*
 * Counts an area's active tasks whose costs the user can afford, each judged alone with nothing
 * set aside for the others.
 */
#include "meta/views/home/AffordableTasks.h"

#include "state/meta_api/AreaItems.h"
#include "state/user/LocalUser.h"

int AffordableTasks::Count(const AreaItem& area, LocalUser& user) {
    int count = 0;
    for (const AreaItem::TaskPtr& task : area.activeTasks())
        if (task && task->description && task->description->costs.CanAfford(user))
            ++count;
    return count;
}
