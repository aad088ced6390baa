/*
 * Holds the list of registered tags and answers searches by name. The searches share one walk,
 * Visit, which drops destroyed entries, copies the list and calls a visitor until it returns
 * false. The public methods differ mainly in what their visitor collects and when it stops.
 */
#include "ui/tags/UITagManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/tags/UITag.h"

namespace Halvorn::UI {

void UITagManager::Add(UITag* tag) {
    // A second Add of the same tag is ignored, so a tag is reported once and keeps its first
    // position.
    const bool held = std::any_of(tags_.begin(), tags_.end(), [tag](const Entry& e) { return e.tag == tag; });
    if (tag && !held)
        tags_.push_back({tag, tag});
}

void UITagManager::Remove(UITag* tag) {
    // Matches by plain address, so removal does not depend on whether the entry's reference still
    // resolves.
    std::erase_if(tags_, [tag](const Entry& e) { return e.tag == tag; });
}

void UITagManager::PurgeDestroyed() {
    std::erase_if(tags_, [](const Entry& e) { return !e.alive; });
}

void UITagManager::Visit(const std::string& tagName, bool includeInactive,
                         const std::function<bool(UITag&)>& visit) {
    PurgeDestroyed();
    // A copy: a visitor may activate objects whose tags then change the list.
    const std::vector<Entry> snapshot = tags_;
    for (const Entry& entry : snapshot) {
        // The snapshot may outlive its tags: one destroyed by an earlier visitor call reads as
        // null here and is skipped.
        UITag* tag = entry.alive.Get();
        if (!tag || !tag->Contains(tagName) || (!includeInactive && !tag->isActiveAndEnabled()))
            continue;
        if (!visit(*tag))
            return;
    }
}

std::vector<UITag*> UITagManager::FindUITags(const std::string& tagName, bool includeInactive) {
    std::vector<UITag*> found;
    Visit(tagName, includeInactive, [&found](UITag& tag) {
        found.push_back(&tag);
        return true;
    });
    return found;
}

UITag* UITagManager::FindUITag(const std::string& tagName, bool includeInactive) {
    UITag* found = nullptr;
    Visit(tagName, includeInactive, [&found](UITag& tag) {
        found = &tag;
        return false;
    });
    return found;
}

UITag* UITagManager::FindUITagInHierarchy(const std::string& tagName, const engine::Transform& root,
                                          bool includeInactive) {
    UITag* found = nullptr;
    const engine::GameObject* rootObject = root.gameObject();
    // Returning true passes over a tag outside the root and keeps searching; the first match on or
    // below the root ends the walk.
    Visit(tagName, includeInactive, [&found, rootObject](UITag& tag) {
        if (tag.gameObject() != rootObject && !tag.gameObject()->IsChildOf(rootObject))
            return true;
        found = &tag;
        return false;
    });
    return found;
}

void UITagManager::SetUIActive(const std::string& tagName, bool visible) {
    // Collecting first and switching afterwards keeps activation out of the walk; the references
    // turn null for tags destroyed meanwhile.
    std::vector<engine::Ref<UITag>> found;
    Visit(tagName, true, [&found](UITag& tag) {
        found.emplace_back(&tag);
        return true;
    });
    // Activating one object may destroy another tag's object.
    for (const engine::Ref<UITag>& tag : found)
        if (tag)
            tag->gameObject()->SetActive(visible);
}

bool UITagManager::IsUIActive(const std::string& tagName) {
    UITag* first = FindUITag(tagName, false);
    return first && first->gameObject()->activeSelf();
}

}  // namespace Halvorn::UI
