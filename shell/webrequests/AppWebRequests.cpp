/*
 * Decides at construction whether the app talks to a game server, and keeps the request manager's
 * object for as long as this one lives. Usable settings give a persistent manager that starts
 * disabled and is resumed by the main menu's load; otherwise requestManager_ stays null and
 * manager() falls back to the null manager. Callers can therefore use manager() without asking
 * which case applies.
 */
#include "shell/webrequests/AppWebRequests.h"

#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "shell/build/BuildSettings.h"
#include "state/webrequests/WebRequestTypes.h"
#include "state/webrequests/WebServiceRequestManager.h"

AppWebRequests::AppWebRequests(const BuildSettings& settings, Services services) {
    RegisterWebRequestClasses();
    // Set before the web service is built, which gets a pointer to these settings when the balance
    // data has none.
    defaultSettings_.timeout = kDefaultTimeoutSeconds;
    if (settings.webServiceUrl.empty() || settings.webServiceApiKey.empty())
        return;
    // CheckUrl answers with the reason for a refusal; an empty text means the address is accepted.
    if (const std::string refused = engine::HttpClient::CheckUrl(settings.webServiceUrl); !refused.empty()) {
        // The reason only: the address is a setting of the installation.
        engine::Log::Error("The game server's address is not used: " + refused + ".", "AppWebRequests");
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("WebServiceRequestManager");
    engine::DontDestroyOnLoad(object);
    auto* requestManager = object->AddComponent<WebServiceRequestManager>();
    requestManager_ = requestManager;
    requestManager->Inject(services.assetManager, services.gameDateTime, services.nodeSerializer);
    requestManager->RegisterWebService(std::make_shared<WebService>(
        std::string(kWebServiceName), settings.webServiceUrl, settings.webServiceApiKey,
        services.settingsDescription ? services.settingsDescription : &defaultSettings_,
        services.routineManager, services.nodeSerializer));
    // Comes after Inject and RegisterWebService, so the serializer and the "game" service are in
    // place when the stored requests are read back.
    requestManager->TryRestorePendingRequests();
    // Nothing is sent before the main menu has loaded.
    requestManager->SetEnabled(false);
}

AppWebRequests::~AppWebRequests() {
    // The Ref is null in the offline game and also once the object has been destroyed elsewhere,
    // so neither case is touched here.
    if (WebServiceRequestManager* requestManager = requestManager_.Get()) {
        // It sends nothing more in the frame left before it goes; its queue stays stored.
        requestManager->SetEnabled(false);
        engine::Destroy(requestManager->gameObject());
    }
}

IWebServiceRequestManager& AppWebRequests::manager() {
    if (WebServiceRequestManager* requestManager = requestManager_.Get())
        return *requestManager;
    return nullManager_;
}

void AppWebRequests::OnSceneLoaded(std::string_view sceneName) {
    if (sceneName == "MainMenu")
        TryResumeWebServiceRequestManager();
}

void AppWebRequests::TryResumeWebServiceRequestManager(IWebServiceRequestManager* manager) {
    // The main menu can load many times in one run; a manager that is already enabled is left
    // alone.
    if (manager && !manager->enabled())
        manager->Resume();
}
