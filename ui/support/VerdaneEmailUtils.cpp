/*
 * Puts together the support message and hands it to the mail composer. The entry point reads the
 * support address and the player through the main controller, then leaves the texts to two
 * builders that accept a null player. No state is kept between calls, and a missing controller,
 * description or localization only leaves gaps in the message instead of stopping it.
 */
#include "ui/support/VerdaneEmailUtils.h"

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/i18n/ILocalization.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/util/TextFormat.h"
#include "shell/build/AppConfigurationDescription.h"
#include "shell/main/MainController.h"
#include "state/user/LocalUser.h"
#include "ui/support/EmailUtils.h"

void VerdaneEmailUtils::OpenEmailComposerForSupport(const std::string& subject, const std::string& body) {
    MainController* controller = MainController::instance();
    const AppConfigurationDescription* configuration = nullptr;
    const LocalUser* player = nullptr;
    if (controller) {
        if (auto* database = controller->descriptionDatabase())
            configuration = database->FindDescription<AppConfigurationDescription>();
        player = controller->localUser().get();
    }
    // The composer opens even when no configuration was found; the address is then an empty
    // string.
    EmailUtils::OpenEmailComposer(configuration ? configuration->supportEmailAddress : std::string(),
                                  CreateEmailSupportSubjectText(subject, player),
                                  CreateEmailSupportFooterText(body, player));
}

std::string VerdaneEmailUtils::CreateEmailSupportSubjectText(const std::string& emailSubject,
                                                             const LocalUser* localUser) {
    std::string languageCode;
    // Without a controller or a localization the code stays empty, and the subject then ends in
    // "()".
    if (MainController* controller = MainController::instance())
        if (auto* localization = controller->localization())
            languageCode = localization->languageCode();
    return CreateEmailSupportSubjectText(emailSubject, localUser, languageCode);
}

std::string VerdaneEmailUtils::CreateEmailSupportSubjectText(const std::string& emailSubject,
                                                             const LocalUser* localUser,
                                                             const std::string& languageCode) {
    // For product "Game", subject "Lost item", no player and code "en" this gives "Game - Lost
    // item (Ref:) (en)".
    return TextFormat::Format("{0} - {1} (Ref:{2}) ({3})", engine::Application::productName(), emailSubject,
                              localUser ? localUser->secret : std::string(), languageCode);
}

std::string VerdaneEmailUtils::CreateEmailSupportFooterText(const std::string& footerText,
                                                            const LocalUser* localUser) {
    std::string text = footerText;
    text += "\n\n";
    text += "====================\n";
    text += "Supporting information:\n";
    // Without a player the last stored user id stands in for the name; if none is stored, the line
    // reads just "UserID: ".
    if (localUser)
        text += "Name: " + localUser->GetName() + "\n";
    else
        text += "UserID: " + Prefs::GetLastUserId().value_or("") + "\n";
    text += "Device: " + engine::Device::DeviceModel() + "\n";
    text += "OS Software: " + engine::Device::OperatingSystem() + "\n";
    text += "Game Version: " + engine::Application::version() + "\n";
    // This is the device's language, while the subject carries the localization's code, so the two
    // can differ.
    text += "Language: " + std::string(engine::SystemLanguageName(engine::Device::Language()));
    return text;
}
