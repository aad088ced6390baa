/*
 * Turns a recipient, subject and body into one mailto address and hands it to the desktop opener.
 * The shorter OpenEmailComposer forms fill in an empty recipient or a null picture and end in the
 * longest one, which does the work. That one writes the picture, if there is one, before it opens
 * the address. MailtoUrl passes each text through EscapeUrl, which in turn builds on the form
 * encoding of UrlEncode.
 */
#include "ui/support/EmailUtils.h"

#include <cstdio>

#include "engine/device/DesktopOpener.h"
#include "engine/log/Log.h"
#include "engine/render/Picture.h"
#include "ui/support/ImageAttachmentUtils.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Form encoding: unreserved bytes as they are, a space as "+", the rest as %XX.
std::string UrlEncode(const std::string& text) {
    std::string out;
    // The bytes are read as unsigned because a negative char would be widened with its sign: C3
    // would print as FFFFFFC3 and be cut off by the small buffer.
    for (const unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // Room for "%", two hex digits and the closing null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::string EmailUtils::EscapeUrl(const std::string& text) {
    // A "+" of the text itself is already "%2B"; only the spaces are left to turn into "%20".
    std::string escaped;
    for (const char c : UrlEncode(text)) {
        if (c == '+')
            escaped += "%20";
        else
            escaped += c;
    }
    return escaped;
}

std::string EmailUtils::MailtoUrl(const std::string& toAddress, const std::string& subject,
                                  const std::string& body) {
    std::string address;
    std::size_t start = 0;
    // The text is cut at each "@" and the pieces are escaped one by one: "a b@c" gives "a%20b@",
    // then "c". The part after the last "@" is added below the loop; without any "@" that part is
    // the whole text.
    for (std::size_t at = toAddress.find('@'); at != std::string::npos; at = toAddress.find('@', start)) {
        address += EscapeUrl(toAddress.substr(start, at - start)) + "@";
        start = at + 1;
    }
    address += EscapeUrl(toAddress.substr(start));
    return "mailto:" + address + "?subject=" + EscapeUrl(subject) + "&body=" + EscapeUrl(body);
}

void EmailUtils::OpenEmailComposer(const std::string& subject, const std::string& body) {
    OpenEmailComposer(std::string(), subject, body, nullptr);
}

void EmailUtils::OpenEmailComposer(const std::string& subject, const std::string& body,
                                   const engine::Picture* picture) {
    OpenEmailComposer(std::string(), subject, body, picture);
}

void EmailUtils::OpenEmailComposer(const std::string& toAddress, const std::string& subject,
                                   const std::string& body) {
    OpenEmailComposer(toAddress, subject, body, nullptr);
}

void EmailUtils::OpenEmailComposer(const std::string& toAddress, const std::string& subject,
                                   const std::string& body, const engine::Picture* picture) {
    std::shared_ptr<engine::Picture> attachment;
    if (picture) {
        // The copy carries the picture's name, and the file is named after it.
        attachment = ImageAttachmentUtils::CreateImage(*picture);
        const std::string path = ImageAttachmentUtils::CreateTempImage(*attachment);
        // An empty path means the picture could not be saved, which has been logged already; the
        // message is opened all the same.
        if (!path.empty())
            engine::Log::Info("The picture for the e-mail is at " + path, "EmailUtils");
    }
    engine::DesktopOpener::Open(MailtoUrl(toAddress, subject, body));
    ImageAttachmentUtils::DestroyAttachment(attachment);
}
