/*
 * Takes the catalog through initialization, clearing, checking and updating, each as a step that
 * is polled. The steps that wait start their request once, keep its handle and finish through
 * FinishWith with the handle's outcome. The check's ids feed the update, so the check must have
 * completed before the update is first advanced.
 */
#include "foundation/bundles/operations/CatalogOperations.h"

namespace Halvorn::AssetManagement::Operations {
namespace {

// Replaces every "{index}" of the text.
std::string Fill(std::string text, int index, const std::string& value) {
    const std::string placeholder = "{" + std::to_string(index) + "}";
    // The search resumes behind the inserted value, so a value that contains the placeholder
    // itself is not replaced again and the loop ends.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// A step that waits for a catalog handle completes with its status and exception.
bool FinishWith(const AsyncOperationHandle& handle,
                std::function<void(AsyncOperationStatus, std::exception_ptr)> complete) {
    if (!handle.IsDone())
        return true;
    complete(handle.Status(), handle.OperationException());
    return false;
}

}  // namespace

// For version 1.4, patch 2, loaded 57 and pending 58 the shape goes from "/{0}/{1}/{2}/" to
// "/1.4/{0}/2/", then to "/1.4/57/2/" and "/1.4/58/2/". The app version must go in first: once
// slot 1 holds "{0}", filling index 0 would hit it too.
std::pair<std::string, std::string> InitializeCatalogOperation::RemotePaths(
    const ApplicationVersion& version) {
    // Both paths share the app version and patch; only the balance version differs.
    const std::string shape = Fill(Fill(Fill(URL, 0, version.version), 1, "{0}"), 2, version.patchVersion);
    return {
        Fill(shape, 0, std::to_string(version.loadedBalanceVersion)),
        Fill(shape, 0, std::to_string(version.pendingBalanceVersion.value_or(version.loadedBalanceVersion)))};
}

bool InitializeCatalogOperation::MoveNext() {
    // A valid handle marks the request as started, so later advances only poll it.
    if (!operation.IsValid()) {
        if (applicationVersion.hasPendingBalanceVersion()) {
            const auto [current, pending] = RemotePaths(applicationVersion);
            operation = catalog->InitializeAsync(current, pending);
        } else {
            operation = catalog->InitializeAsync();
        }
    }
    return FinishWith(operation, [this](AsyncOperationStatus s, std::exception_ptr e) { Complete(s, e); });
}

void InitializeCatalogOperation::Dispose() {
    if (operation.IsValid())
        catalog->Release(operation);
    // Dropping the handle keeps a second Dispose from releasing it twice.
    operation = {};
}

bool ClearCatalogOperation::MoveNext() {
    if (checkCatalog)
        catalog->ClearCatalogs();
    Complete(AsyncOperationStatus::Succeeded);
    return false;
}

bool CheckForCatalogUpdatesOperation::MoveNext() {
    if (!checkCatalog) {
        // No handle is created here, so result() stays empty and the update step has nothing to
        // do.
        Complete(AsyncOperationStatus::Succeeded);
        return false;
    }
    if (!operationHandle.IsValid())
        operationHandle = catalog->CheckForCatalogUpdates(false);
    return FinishWith(operationHandle,
                      [this](AsyncOperationStatus s, std::exception_ptr e) { Complete(s, e); });
}

std::vector<std::string> CheckForCatalogUpdatesOperation::result() const {
    return operationHandle.IsValid() ? operationHandle.ValueAs<std::vector<std::string>>()
                                     : std::vector<std::string>{};
}

void CheckForCatalogUpdatesOperation::Dispose() {
    if (operationHandle.IsValid())
        catalog->Release(operationHandle);
    operationHandle = {};
}

bool UpdateCatalogOperation::MoveNext() {
    if (!started_) {
        const std::vector<std::string> ids = checkOperation->result();
        if (ids.empty()) {
            Complete(AsyncOperationStatus::Succeeded);
            return false;
        }
        started_ = true;
        operationHandle = catalog->UpdateCatalogs(ids, false);
        // Raised once, before the first poll, so listeners get the handle even if it is already
        // done.
        DownloadOperationCreated.Invoke(operationHandle);
    }
    return FinishWith(operationHandle,
                      [this](AsyncOperationStatus s, std::exception_ptr e) { Complete(s, e); });
}

void UpdateCatalogOperation::Dispose() {
    if (operationHandle.IsValid())
        catalog->Release(operationHandle);
    operationHandle = {};
}

}  // namespace Halvorn::AssetManagement::Operations
