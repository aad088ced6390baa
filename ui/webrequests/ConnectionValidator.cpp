/*
 * Checks whether an address answers a HEAD request and switches an error menu to match. Enabling
 * the component or pressing retry starts the check routine, which ends in ShowError or HideError;
 * these two set the connected state together with the menu. The static `instance` is set in Awake
 * and cleared in OnDestroy.
 */
#include "ui/webrequests/ConnectionValidator.h"

#include <memory>

#include "engine/device/Network.h"
#include "engine/http/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

ConnectionValidator* ConnectionValidator::instance = nullptr;

void ConnectionValidator::Awake() {
    // The offline game needs no connection: the validator goes at the end of this frame.
    engine::Destroy(gameObject());
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    instance = this;
}

void ConnectionValidator::OnDestroy() {
    // A duplicate that is destroyed must not clear the pointer to the validator in charge.
    if (instance == this)
        instance = nullptr;
}

void ConnectionValidator::OnEnable() {
    if (connectionErrorMenu)
        connectionErrorMenu->SetActive(false);
    StartRoutine(CheckConnection());
}

engine::Routine ConnectionValidator::CheckConnection() {
    // Until an answer arrives the state is not connected, even if the previous check succeeded.
    connected_ = false;
    if (engine::Network::Reachability() == engine::NetworkReachability::NotReachable ||
        checkAddress.empty()) {
        ShowError();
        co_return;
    }
    engine::HttpRequest request;
    request.url = checkAddress;
    request.method = engine::HttpRequest::Method::Head;
    request.timeoutSeconds = static_cast<int>(kCheckTimeoutSeconds);
    const std::shared_ptr<engine::HttpOperation> operation = engine::HttpOperation::Send(std::move(request));
    // The predicate borrows a raw pointer; the routine's own `operation` keeps the request alive
    // across the wait.
    const engine::HttpOperation* waitingFor = operation.get();
    co_yield engine::WaitUntil([waitingFor] { return waitingFor->isDone(); });
    if (operation->response().networkError || operation->response().httpError)
        ShowError();
    else
        HideError();
}

void ConnectionValidator::ShowError() {
    connected_ = false;
    if (connectionErrorMenu && !connectionErrorMenu->activeSelf())
        connectionErrorMenu->SetActive(true);
    if (retryButton)
        retryButton->SetInteractable(true);
}

void ConnectionValidator::HideError() {
    connected_ = true;
    if (connectionErrorMenu && connectionErrorMenu->activeSelf())
        connectionErrorMenu->SetActive(false);
}

void ConnectionValidator::OnRetry() {
    // Blocks a second press while the check runs; ShowError makes the button usable again.
    if (retryButton)
        retryButton->SetInteractable(false);
    StartRoutine(CheckConnection());
}
