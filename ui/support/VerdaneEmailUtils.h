#pragma once

#include <string>

class LocalUser;

// The support e-mail: a message to the support address of the balance data,
// whose subject names the game, the issue, the player's reference and the
// language, and whose body ends with the facts support needs (player or last
// user id, device, system, game version, language).
class VerdaneEmailUtils {
  public:
    // Opens the mail program on the support message for the current player (possibly none).
    static void OpenEmailComposerForSupport(const std::string& subject, const std::string& body);
    // "<product> - <subject> (Ref:<the player's secret>) (<language code>)"; an
    // empty reference without a player. The language is the current
    // localization's unless given.
    static std::string CreateEmailSupportSubjectText(const std::string& emailSubject,
                                                     const LocalUser* localUser);
    static std::string CreateEmailSupportSubjectText(const std::string& emailSubject,
                                                     const LocalUser* localUser,
                                                     const std::string& languageCode);
    // The text, an empty line, then the supporting information, one fact a
    // line, with no line feed after the last.
    static std::string CreateEmailSupportFooterText(const std::string& footerText,
                                                    const LocalUser* localUser);
};
