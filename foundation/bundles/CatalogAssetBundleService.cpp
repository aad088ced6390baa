/*
 * Decides what a content update must do, runs it as a pipeline and records the result. The
 * constructor compares the stored app version with the running one and sets the clear, check and
 * store flags; CreateUpdatePipeline passes them on and wires events that change them as the run
 * proceeds. Completion writes the preferences, reports a failure, disposes the pipeline and then
 * announces the outcome. Versions live in process-wide state shared by every service, so
 * SetApplicationVersion has to come before construction to affect the comparison.
 */
#include "foundation/bundles/CatalogAssetBundleService.h"

#include <typeinfo>

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routines/Routine.h"
#include "foundation/bundles/AssetDownloadRequest.h"
#include "foundation/bundles/pipelines/DefaultAsssetBundleLoadingPipeline.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/util/TypeName.h"

namespace Halvorn::AssetManagement {
namespace {

struct ProcessState {
    std::string fullVersion;
    std::string version;
    std::string patch;
    std::optional<int> pending;
    // Stays -1 until a service is constructed, so loadedBalanceVersion() gives -1 before that when
    // no preference is stored.
    int buildBalanceVersion = -1;
};

void Split(ProcessState& state, const std::string& full) {
    state.fullVersion = full;
    const auto dot = full.find_last_of('.');
    state.version = dot == std::string::npos ? full : full.substr(0, dot);
    state.patch = dot == std::string::npos ? std::string() : full.substr(dot + 1);
}

// The state is created on first use and takes the app version from the engine at that moment.
// Callers get a reference and change it in place.
ProcessState& process() {
    static ProcessState state = [] {
        ProcessState s;
        Split(s, engine::Application::version());
        return s;
    }();
    return state;
}

constexpr std::string_view kAppVersionKey = PrefKey(PrefName::AssetManagement_ApplicationVersion);
constexpr std::string_view kBundleVersionKey = PrefKey(PrefName::AssetManagement_AssetBundleVersion);

// Dereferencing inside typeid gives the dynamic type, so a step is named by its concrete class.
// The name is cut after its last "::", so "A::B::Step" becomes "Step".
std::string ShortTypeName(const engine::Object* object) {
    if (!object)
        return "null";
    const std::string full = TypeNameOf(typeid(*object));
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// An exception_ptr can be examined only by rethrowing it. The null check comes first because
// rethrowing a null pointer is undefined; classes derived from IOException match as well.
bool IsIOException(const std::exception_ptr& exception) {
    if (!exception)
        return false;
    try {
        std::rethrow_exception(exception);
    } catch (const IO::IOException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Runs the pipeline. A step that ends on its advance lets the next one start in the same frame;
// the routine waits for the next frame only while a step is under way, so content that is already
// on the device costs the start-up no frames of its own.
engine::Routine Run(std::shared_ptr<Pipelines::IAssetBundleLoadingPipeline> pipeline) {
    // The current step is noted before the advance and compared afterwards. A changed step means
    // progress, so the loop goes straight on; the same step means it is still working, so the
    // routine yields a frame. The pipeline is taken by value, which keeps it alive in the
    // coroutine between frames.
    for (;;) {
        const engine::Object* step = pipeline->Current();
        if (!pipeline->MoveNext())
            co_return;
        if (pipeline->Current() == step)
            co_yield nullptr;
    }
}

}  // namespace

void CatalogAssetBundleService::SetApplicationVersion(const std::string& version) {
    Split(process(), version);
}
const std::string& CatalogAssetBundleService::fullApplicationVersion() {
    return process().fullVersion;
}
const std::string& CatalogAssetBundleService::applicationVersion() {
    return process().version;
}
const std::string& CatalogAssetBundleService::applicationPatchVersion() {
    return process().patch;
}
std::optional<int> CatalogAssetBundleService::pendingBalanceVersion() {
    return process().pending;
}
int CatalogAssetBundleService::buildBalanceVersion() {
    return process().buildBalanceVersion;
}

int CatalogAssetBundleService::loadedBalanceVersion() {
    return engine::PlayerPrefs::HasKey(kBundleVersionKey) ? engine::PlayerPrefs::GetInt(kBundleVersionKey)
                                                          : process().buildBalanceVersion;
}

// A pending version wins even when it is lower: with 57 loaded and 56 pending this gives 56.
int CatalogAssetBundleService::balanceVersion() {
    return process().pending ? *process().pending : loadedBalanceVersion();
}

// Writes the stored version and saves at once. It leaves the pending version alone, so the getter
// keeps returning the pending one until that is reset.
void CatalogAssetBundleService::balanceVersion(int value) {
    engine::PlayerPrefs::SetInt(kBundleVersionKey, value);
    engine::PlayerPrefs::Save();
}

// The full app version is copied out first because the assignment wipes it. Stored preferences are
// not touched.
void CatalogAssetBundleService::ResetProcessState() {
    const std::string full = process().fullVersion;
    process() = ProcessState{};
    Split(process(), full);
}

CatalogAssetBundleService::CatalogAssetBundleService(const BalanceVersionDescription& balanceVersion)
    : CatalogAssetBundleService(balanceVersion,
                                std::make_shared<Pipelines::DefaultAssetBundleLoadingPipelineFactory>()) {}

CatalogAssetBundleService::CatalogAssetBundleService(
    const BalanceVersionDescription& description,
    std::shared_ptr<Pipelines::IAssetBundleLoadingPipelineFactory> factory)
    : factory_(std::move(factory)) {
    // Set before the early return, since loadedBalanceVersion() falls back on it even when the app
    // version is unchanged.
    process().buildBalanceVersion = description.balanceVersion;
    if (engine::PlayerPrefs::GetString(kAppVersionKey) == process().fullVersion)
        return;
    engine::Log::Info(std::string("[") + kLogTag + "] Application version change detected.", kLogTag);
    clearCache_ = true;
    checkCatalog_ = true;
    // The versions are stored once an update has completed (see
    // OnTryUpdateAssetBundlesCompleted): stored now, a first update that fails
    // or is killed would leave every later start believing it has the content.
    storeVersions_ = true;
}

// This only records the announcement. canUpdateAssetBundles decides whether it calls for an
// update, and the next pipeline created picks it up.
void CatalogAssetBundleService::latestVersion(int value) {
    process().pending = value;
}

// Until a run has succeeded the answer is yes. After that the pending version must be strictly
// higher: with 57 loaded, 58 qualifies and 57 does not.
bool CatalogAssetBundleService::canUpdateAssetBundles() const {
    if (!isAssetBundlesLoaded_)
        return true;
    return process().pending && loadedBalanceVersion() < *process().pending;
}

float CatalogAssetBundleService::downloadProgress() const {
    return downloadDependenciesRequest_ ? downloadDependenciesRequest_->percentComplete() : 0.0f;
}

std::shared_ptr<Pipelines::IAssetBundleLoadingPipeline> CatalogAssetBundleService::CreateUpdatePipeline() {
    // The flags and versions are read here, when the pipeline is created, and not when it is first
    // advanced. The handlers below capture this service, so it must outlive the pipeline.
    ApplicationVersion version{process().version, process().patch, loadedBalanceVersion(), process().pending};
    auto pipeline = factory_->Create(clearCache_, checkCatalog_ || process().pending.has_value(), version);
    // A reported update clears the request to check, while a report of failure sets it, so the
    // next run checks the catalog again.
    pipeline->CatalogUpdatedEvent().Add([this](bool updated) { checkCatalog_ = !updated; });
    // A cache that was asked to clear and did not stays asked; one that
    // cleared, or was not asked, is not cleared by the next run.
    pipeline->CacheClearedEvent().Add([this](bool cleared) { clearCache_ = clearCache_ && !cleared; });
    pipeline->DownloadingEvent().Add(
        [this](DownloadOperationName name, const AsyncOperationHandle& handle, std::int64_t size) {
            CreateDownloadRequest(name, handle, size);
        });
    pipeline->Completed().Add([this](IAsyncOperation& done) {
        OnTryUpdateAssetBundlesCompleted(dynamic_cast<Pipelines::IAssetBundleLoadingPipeline&>(done));
    });
    return pipeline;
}

engine::Routine CatalogAssetBundleService::TryUpdateAssetBundles() {
    return Run(CreateUpdatePipeline());
}

engine::Routine CatalogAssetBundleService::ForceUpdateAssetBundles() {
    // Both flags are set before the pipeline is built, because building it reads them. They stay
    // set if the routine is dropped without being run.
    clearCache_ = true;
    checkCatalog_ = true;
    return TryUpdateAssetBundles();
}

std::shared_ptr<IAssetDownloadRequest> CatalogAssetBundleService::CreateDownloadRequestImpl(
    DownloadOperationName name, const AsyncOperationHandle& handle, std::int64_t size) {
    return std::make_shared<AssetDownloadRequest>(name, handle, size);
}

void CatalogAssetBundleService::CreateDownloadRequest(DownloadOperationName name,
                                                      const AsyncOperationHandle& handle, std::int64_t size) {
    std::shared_ptr<IAssetDownloadRequest> request = CreateDownloadRequestImpl(name, handle, size);
    // Only the dependency download is kept, for downloadProgress(). Any other request is released
    // when this method returns unless an override of CreateDownloadRequestImpl holds it, so
    // listeners should not keep the reference.
    if (name == DownloadOperationName::DownloadDependencies)
        downloadDependenciesRequest_ = request;
    downloading_.Invoke(*request);
}

void CatalogAssetBundleService::OnTryUpdateAssetBundlesCompleted(
    Pipelines::IAssetBundleLoadingPipeline& pipeline) {
    // Overwritten by each run, so a failure after an earlier success makes canUpdateAssetBundles()
    // true again.
    isAssetBundlesLoaded_ = pipeline.Status() == AsyncOperationStatus::Succeeded;
    if (isAssetBundlesLoaded_ && storeVersions_) {
        storeVersions_ = false;
        engine::PlayerPrefs::SetString(kAppVersionKey, process().fullVersion);
        engine::PlayerPrefs::SetInt(kBundleVersionKey, process().buildBalanceVersion);
        engine::PlayerPrefs::Save();
    }
    // This comes after the build's version is stored so that the pending one wins: with build 57
    // and pending 58, 57 is written first and 58 replaces it. A failed run skips both blocks and
    // keeps the pending version for the next attempt.
    if (isAssetBundlesLoaded_ && process().pending) {
        balanceVersion(*process().pending);
        process().pending.reset();
    }
    // The failure is read before Dispose, since it needs the pipeline's status, exception and
    // current step. Completion is announced last, when flags and preferences are settled, so a
    // listener sees the final state.
    HandleFailedOperation(pipeline);
    pipeline.Dispose();
    loadCompleted_.Invoke(isAssetBundlesLoaded_);
}

void CatalogAssetBundleService::HandleFailedOperation(Pipelines::IAssetBundleLoadingPipeline& pipeline) {
    if (pipeline.Status() == AsyncOperationStatus::Succeeded)
        return;
    const std::exception_ptr exception = pipeline.OperationException();
    if (IsIOException(exception)) {
        engine::Log::Exception(DescribeException(exception), kLogTag);
        loadFailed_.Invoke(LoadFailedCause::IOException);
        return;
    }
    // Reported, but not thrown: the run still ends with its completion event.
    std::string message = "Failed to update or download AssetBundles at " + ShortTypeName(pipeline.Current());
    if (exception)
        message += " (" + DescribeException(exception) + ")";
    engine::Log::Error(message, kLogTag);
    loadFailed_.Invoke(LoadFailedCause::Other);
}

}  // namespace Halvorn::AssetManagement
