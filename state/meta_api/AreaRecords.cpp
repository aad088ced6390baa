#include "state/meta_api/AreaRecords.h"

#include "engine/reflection/Reflect.h"
#include "state/items/ItemRecordTypes.h"

void RegisterAreaRecordTypes() {
    static const bool registered = [] {
        RegisterItemRecordTypes();
        engine::Reflect<SiteNode>("SiteNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &SiteNode::id)
            .Field("isUnlocked", &SiteNode::isUnlocked)
            .Field("isComplete", &SiteNode::isComplete);
        engine::Reflect<AreaItemNode>("AreaItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("isComplete", &AreaItemNode::isComplete)
            .Field("sites", &AreaItemNode::sites);
        return true;
    }();
    (void)registered;
}
