/*
 * Turns a subject and body into a percent-encoded mailto address and passes it to a replaceable
 * opener, by default xdg-open. OpenEmailComposerForSupport picks the recipient, adds the player
 * reference, and calls MailtoUrl and then the opener.
 */
#include "ui/errors/SupportEmail.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

#include "engine/log/Log.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/prefs/Prefs.h"
#include "shell/build/AppConfigurationDescription.h"
#include "shell/main/MainController.h"

extern char** environ;

namespace {

// Starts "xdg-open URL" without a shell and without waiting for the mail program.
void OpenWithXdgOpen(const std::string& url) {
    // posix_spawnp takes an array of non-const char pointers, so both strings are local writable
    // copies that stay alive through the call.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Warning("The desktop opener could not be started for the support e-mail.",
                             "SupportEmail");
        return;
    }
    // xdg-open hands over and returns; reaping it keeps no zombie behind.
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

VerdaneEmailUtils::Opener& VerdaneEmailUtils::DesktopOpener() {
    // One shared instance, returned by reference: assigning to the result changes the opener for
    // later calls too.
    static Opener opener = OpenWithXdgOpen;
    return opener;
}

std::string VerdaneEmailUtils::PercentEncode(const std::string& text) {
    std::string out;
    // Unsigned matters: as a negative char, byte C3 would be widened and print as FFFFFFC3. Here
    // the UTF-8 bytes C3 A9 become %C3%A9.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string VerdaneEmailUtils::MailtoUrl(const std::string& to, const std::string& subject,
                                         const std::string& body) {
    // The parts are encoded separately, so an ampersand in the body becomes %26 and cannot begin
    // another field.
    return "mailto:" + PercentEncode(to) + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

void VerdaneEmailUtils::OpenEmailComposerForSupport(const std::string& subject, const std::string& body) {
    // The built-in address holds unless a configuration description is found.
    std::string to = AppConfigurationDescription::kDefaultSupportEmailAddress;
    if (MainController* controller = MainController::instance())
        if (auto* database = controller->descriptionDatabase())
            if (const auto* configuration = database->FindDescription<AppConfigurationDescription>())
                to = configuration->supportEmailAddress;
    // With no stored user id the subject ends in "(Ref:)"; with id 42 it ends in "(Ref:42)".
    const std::string reference = Prefs::GetLastUserId().value_or("");
    if (auto& open = DesktopOpener())
        open(MailtoUrl(to, subject + " (Ref:" + reference + ")", body));
}
