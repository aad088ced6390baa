/*
 * Each Update runs ProcessQueue, which sends the head of requests_ and starts WaitForResponse;
 * that routine polls until the request is canceled or has a result, and HandleResponse then picks
 * a handler by the error text. A request stays at the head until it is settled, and each handler
 * clears isRequestInProgress_, without which nothing more would be sent. WritePendingRequests
 * mirrors the queue in the preferences. Inject has to come before TryRestorePendingRequests, and
 * restoring before the first AddRequest, since adding overwrites the stored record.
 */
#include "state/webrequests/WebServiceRequestManager.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/time/IGameDateTime.h"
#include "foundation/util/Exceptions.h"
#include "state/webrequests/WebServiceError.h"

namespace {

constexpr const char* kLog = "WebServiceRequestManager";

void SavePreferenceFile() {
    // A failure is logged by the store; the values stay in memory for the next save.
    (void)engine::PlayerPrefs::Save();
}

}  // namespace

// The two raw pointers are not owned and must outlive their use here; either may be null, as each
// is tested before use.
void WebServiceRequestManager::Inject(
    Halvorn::AssetManagement::IAssetManager* assetManager, Halvorn::Time::IGameDateTime* gameDateTime,
    std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer) {
    assetManager_ = assetManager;
    gameDateTime_ = gameDateTime;
    nodeSerializer_ = std::move(nodeSerializer);
}

void WebServiceRequestManager::AddRequest(std::shared_ptr<WebServiceRequest> request) {
    if (!request)
        throw Halvorn::ArgumentNullException("request");
    // After Stop the request is dropped without an exception or a callback. Pause leaves
    // canAddRequests_ alone, so a paused manager still queues.
    if (!canAddRequests_)
        return;
    requests_.push_back(std::move(request));
    WritePendingRequests();
}

void WebServiceRequestManager::RegisterWebService(std::shared_ptr<WebService> webService) {
    if (!webService)
        throw Halvorn::ArgumentNullException("webService");
    if (webServices_.contains(webService->name()))
        throw Halvorn::ArgumentException("An item with the same key has already been added. Key: " +
                                         webService->name());
    webServices_.emplace(webService->name(), std::move(webService));
}

void WebServiceRequestManager::ProcessQueue() {
    if (isRequestInProgress_)
        return;
    // Only the canceled run at the head goes: canceled, A, canceled becomes A, canceled. When all
    // are canceled, live is the end and the queue empties.
    const auto live = std::find_if(requests_.begin(), requests_.end(),
                                   [](const auto& request) { return !request->isCanceled; });
    if (live != requests_.begin()) {
        requests_.erase(requests_.begin(), live);
        WritePendingRequests();
    }
    if (requests_.empty())
        return;
    const std::shared_ptr<WebServiceRequest> request = requests_.front();
    isRequestInProgress_ = true;
    // The id is given at sending, not at queueing, and HandleSuccess is what moves requestId_ on,
    // so a retry carries the same id.
    if (request->isStorable())
        request->SetParameter("requestId", Halvorn::MiniJSON::JsonValue(requestId_));
    const auto service = webServices_.find(request->webServiceName.value_or(std::string()));
    if (service == webServices_.end()) {
        // Nothing can send it: it fails as a request the server did not know.
        engine::Log::Error("No web service is registered under the name \"" +
                               request->webServiceName.value_or("(none)") + "\".",
                           kLog);
        request->result = std::make_shared<ServerResultNode>();
        request->result->error = "No web service of that name is registered.";
    } else {
        request->Send(*service->second, gameDateTime_ ? gameDateTime_->NowUtc() : engine::DateTime::UtcNow());
    }
    StartRoutine(WaitForResponse(request));
}

// The request is taken by value so that the coroutine's frame owns a share of it across yields,
// even if the queue drops it meanwhile.
engine::Routine WebServiceRequestManager::WaitForResponse(std::shared_ptr<WebServiceRequest> request) {
    for (;;) {
        // Tested before the result: a request canceled after its answer came still ends without
        // callback or event.
        if (request->isCanceled) {
            Finish(*request);
            WritePendingRequests();
            co_return;
        }
        if (request->result) {
            HandleResponse(*request);
            co_return;
        }
        co_yield nullptr;
    }
}

// The connection error is tested before isPendingRequest, so a restored request that merely lost
// its connection is retried like a live one.
void WebServiceRequestManager::HandleResponse(WebServiceRequest& request) {
    const std::optional<std::string>& error = request.result->error;
    if (!error || error->empty()) {
        HandleSuccess(request);
    } else if (*error == WebService::CONNECTION_ERROR) {
        HandleConnectivityError(request);
    } else if (request.isPendingRequest()) {
        // A restored request the server refuses: every restored one goes.
        std::erase_if(requests_, [](const auto& queued) { return queued->isPendingRequest(); });
        isRequestInProgress_ = false;
        isRequestAutoRetried_ = false;
        WritePendingRequests();
    } else {
        HandleServerError(request);
    }
}

// The head is compared by address because a callback may already have removed the request, for
// example through RemoveRequests; the entry then at the front must not be lost in its place.
void WebServiceRequestManager::Finish(const WebServiceRequest& request) {
    if (!requests_.empty() && requests_.front().get() == &request)
        requests_.erase(requests_.begin());
    isRequestInProgress_ = false;
    isRequestAutoRetried_ = false;
}

// Also reached for errors that count as success, so the result may still hold an error when the
// callback sees it. The event comes last, when the queue, the flags and the stored record are up
// to date.
void WebServiceRequestManager::HandleSuccess(WebServiceRequest& request) {
    // The queue may drop the request while its callback runs.
    const std::shared_ptr<WebServiceRequest> keep = request.shared_from_this();
    if (request.result->balanceVersion != 0 && assetManager_)
        assetManager_->latestVersion(request.result->balanceVersion);
    if (request.callback && !request.callback(request)) {
        Stop();
        // Must follow Stop, whose write of the emptied queue would otherwise put the preference
        // back.
        DeleteStoredPendingRequests();
        return;
    }
    // Settled before the write below, so the stored startRequestId is the next id to use. Sending
    // storable, non-storable, storable from 0 uses ids 0 and 1 and leaves 2.
    if (dynamic_cast<const UserResultNode*>(request.result.get()))
        requestId_ = 1;
    else if (request.isStorable())
        ++requestId_;
    Finish(request);
    WritePendingRequests();
    RequestCompletedEvent.Invoke();
}

void WebServiceRequestManager::HandleConnectivityError(WebServiceRequest& request) {
    // No retry and no completion event: the request leaves the queue first, then the callback sees
    // the result with its connection error, and its answer is not used.
    if (request.ignoreConnectionError) {
        const std::shared_ptr<WebServiceRequest> keep = request.shared_from_this();
        Finish(request);
        WritePendingRequests();
        if (request.callback)
            request.callback(request);
        return;
    }
    // The flag stays set through Pause and Resume, so a further failure of the same request pauses
    // again without another automatic retry. Pausing comes before the event, so a listener may
    // call Resume without having it undone.
    if (isRequestAutoRetried_) {
        Pause();
        ConnectivityErrorEvent.Invoke(request);
        return;
    }
    request.SetIsRetry(true);
    request.SetReason("connectivity");
    // The request is still at the head, so clearing this flag makes the next Update send it again.
    isRequestInProgress_ = false;
    isRequestAutoRetried_ = true;
    WritePendingRequests();
}

void WebServiceRequestManager::HandleServerError(WebServiceRequest& request) {
    const WebServiceError code = WebServiceErrorOf(*request.result->error);
    engine::Log::Warning("The server answered " + std::string(engine::EnumMemberName(code)) + " to " +
                             request.endpointName.value_or("(none)") + ".",
                         kLog);
    switch (code) {
        case WebServiceError::RequestIdBehind:
            // Counts as success: the error is cleared so the callback sees none, and HandleSuccess
            // advances requestId_ for a storable request.
            request.result->error.reset();
            HandleSuccess(request);
            return;
        case WebServiceError::Unknown:
        case WebServiceError::RequestTimeAhead:
        case WebServiceError::RequestTimeBehind:
            if (request.ignoreError) {
                HandleSuccess(request);
            } else {
                Stop();
                DeleteStoredPendingRequests();
            }
            return;
        default:
            // The preference remains, holding requestId_ and an empty list, because Stop writes
            // the cleared queue.
            Stop();
            return;
    }
}

// Keeps the queue; with the waiting routine stopped and the flag cleared, the head is sent afresh
// after Resume.
void WebServiceRequestManager::Pause() {
    SetEnabled(false);
    StopAllRoutines();
    isRequestInProgress_ = false;
    PauseEvent.Invoke();
}

void WebServiceRequestManager::Resume() {
    canAddRequests_ = true;
    SetEnabled(true);
    ResumeEvent.Invoke();
}

void WebServiceRequestManager::Stop() {
    canAddRequests_ = false;
    SetEnabled(false);
    StopAllRoutines();
    requests_.clear();
    isRequestInProgress_ = false;
    WritePendingRequests();
}

// Deletes the preference rather than writing an empty record, and leaves requestId_ as it is.
void WebServiceRequestManager::Reset() {
    SetEnabled(true);
    isRequestInProgress_ = false;
    isRequestAutoRetried_ = false;
    requests_.clear();
    DeleteStoredPendingRequests();
}

void WebServiceRequestManager::Destroy() {
    engine::Destroy(this);
}

void WebServiceRequestManager::RetryRequest(int delayDuration) {
    if (delayDuration == 0) {
        isRequestInProgress_ = false;
        return;
    }
    // The lambda captures nothing: its arguments are copied into the coroutine's frame, while
    // captures would die with the temporary lambda at the end of this statement.
    StartRoutine([](WebServiceRequestManager* self, int seconds) -> engine::Routine {
        co_yield engine::WaitForSeconds(seconds);
        self->isRequestInProgress_ = false;
    }(this, delayDuration));
}

void WebServiceRequestManager::RemoveRequests(const std::function<bool(const WebServiceRequest&)>& match) {
    // Going backwards, an erase moves only entries already tested. With three entries i takes 2,
    // 1, 0; with none the body is skipped.
    for (std::size_t i = requests_.size(); i-- > 0;) {
        if (match(*requests_[i]))
            requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    WritePendingRequests();
}

void WebServiceRequestManager::DeleteStoredPendingRequests() {
    // Forgotten even when no key exists, so the next WritePendingRequests is not skipped as
    // unchanged.
    storedText_.reset();
    if (!Prefs::HasKey(PrefName::PendingRequests))
        return;
    Prefs::DeletePref(PrefName::PendingRequests);
    SavePreferenceFile();
}

void WebServiceRequestManager::WritePendingRequests() {
    if (!nodeSerializer_)
        return;  // not injected: nothing can be written
    PendingRequestsNode record;
    record.startRequestId = requestId_;
    // The limit counts queue positions, not stored entries: one non-storable request ahead of
    // twelve storable ones leaves nine stored.
    const std::size_t count = std::min<std::size_t>(requests_.size(), MAX_STORED_REQUESTS);
    for (std::size_t i = 0; i < count; ++i) {
        const WebServiceRequest& request = *requests_[i];
        if (!request.isStorable())
            continue;
        const engine::ClassInfo* type = engine::TypeRegistry::ClassOf(request);
        if (!type) {
            engine::Log::Error("A storable request class is not registered; the request is not kept.", kLog);
            continue;
        }
        auto entry = std::make_shared<PendingRequestNode>();
        entry->type = type->Name();
        entry->data = request.ToString();
        record.pendingRequests.push_back(std::move(entry));
    }
    std::string text;
    try {
        text = nodeSerializer_->Serialize(&record);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("The pending requests cannot be written: ") + failure.what(), kLog);
        return;
    }
    if (storedText_ == text)
        return;
    Prefs::SetString(PrefName::PendingRequests, text);
    storedText_ = std::move(text);
    SavePreferenceFile();
}

void WebServiceRequestManager::OnApplicationPause(bool paused) {
    if (paused)
        WritePendingRequests();
}

void WebServiceRequestManager::OnApplicationQuit() {
    WritePendingRequests();
}

std::shared_ptr<WebServiceRequest> WebServiceRequestManager::RestoreRequest(
    const PendingRequestNode& entry) const {
    const std::string type = entry.type.value_or(std::string());
    const engine::ClassInfo* info = engine::TypeRegistry::FindClass(type);
    // Only registered request classes, and only those that can be made.
    if (!info || !engine::TypeRegistry::IsAssignableTo(*info, typeid(WebServiceRequest)) ||
        !info->CanCreate()) {
        engine::Log::Error("A stored request names no request class (\"" + type + "\"); it is dropped.",
                           kLog);
        return nullptr;
    }
    std::unique_ptr<engine::Object> made = info->Create();
    auto* typed = dynamic_cast<WebServiceRequest*>(made.get());
    if (!typed)
        return nullptr;
    // Ownership passes only after the cast succeeded; before that, made still frees the object.
    // The shared_ptr built from the typed pointer is also what lets HandleSuccess call
    // shared_from_this.
    made.release();
    std::shared_ptr<WebServiceRequest> request(typed);
    if (!entry.data || !request->FromString(*entry.data)) {
        engine::Log::Error("A stored " + type + " cannot be read; it is dropped.", kLog);
        return nullptr;
    }
    request->SetIsPendingRequest(true);
    return request;
}

void WebServiceRequestManager::TryRestorePendingRequests() {
    const std::optional<std::string> text = Prefs::GetString(PrefName::PendingRequests);
    if (!text || text->empty())
        return;
    if (!nodeSerializer_) {
        engine::Log::Error("The pending requests cannot be read before the manager is injected.", kLog);
        // The preference is left untouched, so a call after Inject can still read it.
        return;
    }
    std::unique_ptr<PendingRequestsNode> record;
    try {
        record = nodeSerializer_->Deserialize<PendingRequestsNode>(*text);
    } catch (const std::exception& failure) {
        engine::Log::Error(
            std::string("The stored pending requests cannot be read; they are dropped: ") + failure.what(),
            kLog);
    }
    // Null after a failed read; the text is deleted below all the same and requestId_ keeps its
    // value.
    if (record) {
        requestId_ = record->startRequestId;
        for (const auto& entry : record->pendingRequests) {
            if (!entry) {
                engine::Log::Error("A stored request is empty; it is dropped.", kLog);
                continue;
            }
            if (std::shared_ptr<WebServiceRequest> request = RestoreRequest(*entry))
                requests_.push_back(std::move(request));
        }
    }
    Prefs::DeletePref(PrefName::PendingRequests);
    storedText_.reset();
    // What was read back is kept again at once, so a stop before it is sent loses nothing.
    WritePendingRequests();
    // Still empty when the write failed; the deletion then has to be saved here.
    if (!storedText_)
        SavePreferenceFile();
}
