/*
 * Keeps a tag's entry in the tag manager in step with the tag's life. Being given services
 * registers it, and both OnDestroy and the destructor take it out again through the stored manager
 * reference.
 */
#include "ui/tags/UITag.h"

#include <algorithm>

#include "foundation/locator/IServiceLocator.h"
#include "ui/tags/UITagManager.h"

namespace Halvorn::UI {

UITagManager* UITag::tagManager() const {
    return tagManager_.Get();
}

void UITag::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    UITagManager* manager = serviceLocator.GetService<UITagManager>();
    // Services may be provided repeatedly; the same manager leaves the entry and its place in the
    // order untouched.
    if (manager == tagManager_.Get())
        return;
    if (UITagManager* old = tagManager_.Get())
        old->Remove(this);
    tagManager_ = manager;
    manager->Add(this);
}

bool UITag::Contains(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool UITag::ContainsAny(const std::vector<std::string>& names) const {
    return std::any_of(names.begin(), names.end(), [this](const std::string& n) { return Contains(n); });
}

// Resetting the reference afterwards leaves the destructor nothing to remove.
void UITag::OnDestroy() {
    if (UITagManager* manager = tagManager_.Get())
        manager->Remove(this);
    tagManager_.Reset();
}

UITag::~UITag() {
    // A tag destroyed before it ever woke gets no OnDestroy.
    if (UITagManager* manager = tagManager_.Get())
        manager->Remove(this);
}

}  // namespace Halvorn::UI
