#pragma once

#include <functional>
#include <string>

// The support e-mail: the desktop's mail program opens a message addressed to
// the support address of the balance data, with the player's reference in the
// subject. The message travels as one percent-encoded "mailto:" address
// handed to the desktop opener as a single argument, never through a shell.
class VerdaneEmailUtils {
  public:
    // "Subject (Ref:LastUserId)" to the configured support address.
    static void OpenEmailComposerForSupport(const std::string& subject, const std::string& body);
    static std::string MailtoUrl(const std::string& to, const std::string& subject, const std::string& body);
    // Every byte but the unreserved ones (letters, digits, "-._~") as %XX.
    static std::string PercentEncode(const std::string& text);

    // Hands the address to the desktop ("xdg-open URL"); tests replace it.
    using Opener = std::function<void(const std::string& url)>;
    static Opener& DesktopOpener();
};
