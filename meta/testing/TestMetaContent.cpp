/*
 * Builds a small fixed town out of item descriptions and finds its parts again by id. The
 * constructor works from the bottom up, making resources, then sites and tasks, then groups and
 * the town, because each level points at the one before. Every object is handed to the description
 * store, which the lookups at the end search.
 */
#include "meta/testing/TestMetaContent.h"

#include <stdexcept>

#include "state/costs/ResourceCostDescription.h"

TestMetaContent::TestMetaContent(TestItemDescriptions& descriptions) : descriptions(descriptions) {
    // Stars come first because every task cost made by AddTask points at them.
    stars = &descriptions.AddStackable(kStars, "Stars", 0, true);
    coins = &descriptions.AddStackable(kCoins, "Coins", 0, true);
    auto area = [&](int id) -> AreaItemDescription& {
        auto made = std::make_shared<AreaItemDescription>();
        made->id = id;
        made->name = "Area" + std::to_string(id);
        return descriptions.Add(made);
    };
    AreaItemDescription& landing = area(60111);
    // Gives sites 61111, 61112 and 61113, in that order.
    for (int n : {1, 2, 3}) AddSite(landing, 61110 + n);
    // All four tasks exist before any are linked, as the unlock lists hold their addresses.
    MetaTaskDescription& t1 = AddTask(62111, 1, &Site(61111));
    MetaTaskDescription& t2 = AddTask(62112, 2, &Site(61112));
    MetaTaskDescription& t3 = AddTask(62113, 3, &Site(61113));
    // The one task without a site, for the case where completing a task changes nothing in the
    // drawing.
    MetaTaskDescription& t4 = AddTask(62114, 4, nullptr);
    // Only the first task is initial: completing it opens the second and third, and the second
    // opens the fourth.
    t1.unlockTasks = {&t2, &t3};
    t2.unlockTasks = {&t4};
    landing.initialTasks = {&t1};

    AreaItemDescription& boathouse = area(60112);
    // The inner call makes the site first, so the new task can be connected to it at once.
    boathouse.initialTasks = {&AddTask(62121, 1, &AddSite(boathouse, 61121))};
    AreaItemDescription& stalls = area(60121);
    stalls.initialTasks = {&AddTask(62211, 1, &AddSite(stalls, 61211))};

    auto group = [&](int id, std::vector<AreaItemDescription*> areas) -> AreaGroupItemDescription& {
        auto made = std::make_shared<AreaGroupItemDescription>();
        made->id = id;
        for (auto* a : areas) made->areas.emplace_back(a);
        return descriptions.Add(made);
    };
    auto& quay = group(60001, {&landing, &boathouse});
    auto& market = group(60002, {&stalls});
    auto townMade = std::make_shared<TownDescription>();
    townMade->id = 900;
    // Order matters to the town's screens and to what counts as the group before or after: 60001
    // precedes 60002.
    townMade->areaGroups = {&quay, &market};
    town = &descriptions.Add(townMade);
}

SiteDescription& TestMetaContent::AddSite(AreaItemDescription& area, int id) {
    auto site = std::make_shared<SiteDescription>();
    site->id = id;
    // The area refers to the site by address; the store keeps the object alive after this local
    // pointer is gone.
    area.sites.emplace_back(site.get());
    return descriptions.Add(site);
}

MetaTaskDescription& TestMetaContent::AddTask(int id, int starCount, SiteDescription* site) {
    auto task = std::make_shared<MetaTaskDescription>();
    task->id = id;
    task->costs.costs.push_back(std::make_shared<ResourceCostDescription>(stars, starCount));
    task->connectedSite = site;
    return descriptions.Add(task);
}

namespace {
template <class T>
T& Require(TestItemDescriptions& descriptions, int id) {
    // The store hands out const descriptions, but tests need to change names, rewards and initial
    // tasks. The objects built above were not created const, so writing to them is allowed.
    auto* found = const_cast<T*>(descriptions.FindDescription<T>(id));
    // A mistyped id stops the test with the number in the message instead of a null dereference.
    if (!found)
        throw std::out_of_range("no test description " + std::to_string(id));
    return *found;
}
}  // namespace

AreaGroupItemDescription& TestMetaContent::Group(int id) const {
    return Require<AreaGroupItemDescription>(descriptions, id);
}
AreaItemDescription& TestMetaContent::Area(int id) const {
    return Require<AreaItemDescription>(descriptions, id);
}
SiteDescription& TestMetaContent::Site(int id) const {
    return Require<SiteDescription>(descriptions, id);
}
MetaTaskDescription& TestMetaContent::Task(int id) const {
    return Require<MetaTaskDescription>(descriptions, id);
}
