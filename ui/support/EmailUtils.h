#pragma once

#include <string>

namespace engine {
class Picture;
}

// Opens the desktop's e-mail program on a new message. The message travels
// as one "mailto:" address, every part percent-encoded, handed to the
// desktop opener as its single argument: nothing in a subject or body can
// add a recipient or a header, or reach a shell. A mailto: address carries no
// attachment, so a picture is written to the temporary cache folder and its
// path logged for the player to attach.
class EmailUtils {
  public:
    static void OpenEmailComposer(const std::string& subject, const std::string& body);
    static void OpenEmailComposer(const std::string& subject, const std::string& body,
                                  const engine::Picture* picture);
    static void OpenEmailComposer(const std::string& toAddress, const std::string& subject,
                                  const std::string& body);
    // No recipient when `toAddress` is empty; no picture when `picture` is null.
    static void OpenEmailComposer(const std::string& toAddress, const std::string& subject,
                                  const std::string& body, const engine::Picture* picture);

    // Every byte but letters, digits and "-._~" as %XX (upper-case hex); a
    // space is "%20", never "+".
    static std::string EscapeUrl(const std::string& text);
    // "mailto:" + the address (escaped but for "@") + "?subject=" + the
    // escaped subject + "&body=" + the escaped body.
    static std::string MailtoUrl(const std::string& toAddress, const std::string& subject,
                                 const std::string& body);
};
