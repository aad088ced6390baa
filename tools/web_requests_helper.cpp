// A stand-in for a game that queues web-service requests, run as a child
// process by the tests of the stored pending requests:
//
//   web_requests_helper DATA_DIR URL METHOD...
//       builds a request manager over one web service at URL, paused (as
//       before the main menu loads), queues one retryable request per METHOD,
//       prints "queued" and waits to be killed. Nothing is sent.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/io/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/time/GameDateTime.h"
#include "foundation/time/GameTimeService.h"
#include "state/webrequests/ProcessRequests.h"
#include "state/webrequests/WebRequestTypes.h"
#include "state/webrequests/WebServiceRequestManager.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("Usage: web_requests_helper DATA_DIR URL METHOD...\n", stderr);
        return 2;
    }
    engine::DataFolder::SetPath(argv[1]);
    if (engine::DataFolder::Ensure())
        return 1;
    engine::PlayerPrefs::Reload();
    RegisterWebRequestClasses();

    engine::Runtime runtime;
    auto* routines =
        engine::GameObject::Create("AppLauncher")->AddComponent<Halvorn::RuntimeRoutineManager>();
    Halvorn::Time::GameDateTime clock(std::make_shared<Halvorn::Time::GameTimeService>());
    auto serializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    WebRequestSettingsDescription settings;
    settings.timeout = 5;
    auto* manager =
        engine::GameObject::Create("WebServiceRequestManager")->AddComponent<WebServiceRequestManager>();
    manager->Inject(nullptr, &clock, serializer);
    manager->RegisterWebService(
        std::make_shared<WebService>("game", argv[2], "helper-key", &settings, routines, serializer));
    manager->Pause();
    for (int i = 3; i < argc; ++i)
        manager->AddRequest(
            std::make_shared<ProcessRetryableRequest>("game", argv[i], clock.NowUtc(), nullptr));
    runtime.Step();
    std::puts("queued");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
