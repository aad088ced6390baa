/*
 * Builds the name-to-class table for web requests: base nodes and result records first, then the
 * settings, the two stored-record types, and last the request classes under their abstract base.
 */
#include "state/webrequests/WebRequestTypes.h"

#include "engine/reflection/Reflect.h"
#include "foundation/serialization/INode.h"
#include "state/results/ServerResultNode.h"
#include "state/webrequests/PendingRequestsNode.h"
#include "state/webrequests/ProcessRequests.h"
#include "state/webrequests/WebRequestSettingsDescription.h"

void RegisterWebRequestClasses() {
    static const bool registered = [] {
        Halvorn::Serialization::RegisterNodeTypes();
        RegisterResultRecordTypes();
        engine::Reflect<WebRequestSettingsDescription>("WebRequestSettingsDescription")
            .Field("id", &WebRequestSettingsDescription::id)
            .Field("timeout", &WebRequestSettingsDescription::timeout);
        engine::Reflect<PendingRequestNode>("PendingRequestNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("type", &PendingRequestNode::type)
            .Field("data", &PendingRequestNode::data);
        engine::Reflect<PendingRequestsNode>("PendingRequestsNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("startRequestId", &PendingRequestsNode::startRequestId)
            .Field("pendingRequests", &PendingRequestsNode::pendingRequests);
        // Stored requests name their class without a namespace.
        engine::Reflect<WebServiceRequest>("WebServiceRequest").Abstract();
        // A stored record's type is matched against this text, so changing it would strand
        // requests already kept on a device.
        engine::Reflect<ProcessRetryableRequest>("ProcessRetryableRequest").Base<WebServiceRequest>();
        // This class leaves isStorable at its default of false, so being registered does not by
        // itself carry its requests over an app stop.
        engine::Reflect<ProcessNonretryableRequest>("ProcessNonretryableRequest").Base<WebServiceRequest>();
        return true;
    }();
    (void)registered;
}
