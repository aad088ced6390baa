#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/testing/StandInDesktopOpener.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/render/Picture.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/prefs/Prefs.h"
#include "state/user/LocalUser.h"
#include "ui/support/EmailUtils.h"
#include "ui/support/ImageAttachmentUtils.h"
#include "ui/support/VerdaneEmailUtils.h"

namespace {

// The facts every support body ends with, as this machine reports them.
std::string MachineLines() {
    return "Device: " + engine::Device::DeviceModel() + "\n" +
           "OS Software: " + engine::Device::OperatingSystem() + "\n" +
           "Game Version: " + engine::Application::version() + "\n" +
           "Language: " + std::string(engine::SystemLanguageName(engine::Device::Language()));
}

class SupportEmailTest : public ::testing::Test {
  protected:
    // As a member it is set up before each test body and torn down after it, so every test gets
    // its own.
    Halvorn::AssetManagement::testing::DataFolderFixture data;
};

TEST(EmailUtilsTest, EscapeUrlEncodesEverythingButTheUnreservedBytes) {
    // Each case pairs a text with its full encoding. The last one is a single accented letter
    // stored as two bytes, and each byte gets its own escape.
    struct {
        std::string in;
        std::string want;
    } cases[] = {
        {"", ""},
        {"Az09-._~", "Az09-._~"},
        {"a b", "a%20b"},
        {"1+1", "1%2B1"},
        {"&bcc=x@y", "%26bcc%3Dx%40y"},
        {"line\nfeed\r", "line%0Afeed%0D"},
        {"?#%/:", "%3F%23%25%2F%3A"},
        {"$(touch x)", "%24%28touch%20x%29"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(EmailUtils::EscapeUrl(c.in), c.want);
    }
}

TEST(EmailUtilsTest, TheAddressKeepsItsAtSignAndNothingElseOfItsOwn) {
    // The space in the address is escaped while its "@" stays, and the "&" in the body turns into
    // "%26", so it cannot begin a new field.
    EXPECT_EQ(EmailUtils::MailtoUrl("help desk@ostrel.example", "Hi there", "a&b"),
              "mailto:help%20desk@ostrel.example?subject=Hi%20there&body=a%26b");
    // Empty parts keep their place: the address is simply missing, and "&body=" stays with nothing
    // after it.
    EXPECT_EQ(EmailUtils::MailtoUrl("", "s", ""), "mailto:?subject=s&body=");
}

TEST_F(SupportEmailTest, SubjectAndBodyWithAPlayerWhoseNameIsEmpty) {
    LocalUser player(nullptr, nullptr, nullptr);
    // The secret is what appears after "Ref:" in the subject; the footer expected below does not
    // contain it.
    player.secret = "R3F-77";
    EXPECT_EQ(VerdaneEmailUtils::CreateEmailSupportSubjectText("Issue (Save Data Corrupted)", &player, "en"),
              "Ostrel - Issue (Save Data Corrupted) (Ref:R3F-77) (en)");
    // An empty name still gets its line, which then ends in the space after the colon.
    EXPECT_EQ(VerdaneEmailUtils::CreateEmailSupportFooterText("My farm is gone.", &player),
              "My farm is gone.\n"
              "\n"
              "====================\n"
              "Supporting information:\n"
              "Name: \n" +
                  MachineLines());
}

TEST_F(SupportEmailTest, WithoutAPlayerTheReferenceIsEmptyAndTheBodyNamesTheLastUserId) {
    // The id is stored before the footer is made, because with no player the footer takes it from
    // the preferences.
    Prefs::SetLastUserId("user-4711");
    EXPECT_EQ(VerdaneEmailUtils::CreateEmailSupportSubjectText("Issue", nullptr, "de"),
              "Ostrel - Issue (Ref:) (de)");
    // An empty message still leaves the two line feeds that set it apart from the rule of equal
    // signs.
    EXPECT_EQ(VerdaneEmailUtils::CreateEmailSupportFooterText("", nullptr),
              "\n\n====================\nSupporting information:\nUserID: user-4711\n" + MachineLines());
    EXPECT_EQ(MachineLines().back() == '\n', false) << "no line feed after the language";
}

TEST_F(SupportEmailTest, TheDesktopOpenerGetsExactlyOneArgumentWhateverTheTextHolds) {
    engine::testing::StandInDesktopOpener opener;
    // One text holds a shell substitution, an extra query field and a header line, and it goes
    // into both the subject and the body.
    const std::string hostile = "$(touch x)&bcc=evil@example.com\nBcc: evil@example.com";
    EmailUtils::OpenEmailComposer("support@ostrel.example", hostile, "body " + hostile);
    const auto calls = opener.Calls();
    // The outer list counts the launches, the inner one the arguments of a launch.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 1u) << "one argument";
    EXPECT_EQ(calls[0][0], "mailto:support@ostrel.example?subject=" + EmailUtils::EscapeUrl(hostile) +
                               "&body=" + EmailUtils::EscapeUrl("body " + hostile));
    // The search begins one character past the "&" of "&body=", so that separator is not found
    // itself. A space, line feed or "&" after it could only come from the body text; the subject
    // is covered by the exact comparison above.
    EXPECT_EQ(calls[0][0].find_first_of(" \n&", calls[0][0].find("&body=") + 1), std::string::npos)
        << "the texts cannot add a header or split the argument";
    // A shell that ran the text would have made a file called "x" in the working directory.
    EXPECT_FALSE(std::filesystem::exists("x")) << "nothing ran the player's text";
}

TEST_F(SupportEmailTest, WithoutAnOpenerTheErrorIsLoggedAndTheGameGoesOn) {
    // Passing false sets up the case in which no opener can be started. The log capture is made
    // before the call, so that it catches the error.
    engine::testing::StandInDesktopOpener none(false);
    engine::LogCapture log;
    EmailUtils::OpenEmailComposer("support@ostrel.example", "s", "b");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"xdg-open\" could not be started"));
    EXPECT_TRUE(none.Calls().empty());
}

TEST_F(SupportEmailTest, APictureIsWrittenToTheCacheAndItsPathLogged) {
    engine::testing::StandInDesktopOpener opener;
    engine::LogCapture log;
    // The picture's name decides the file name expected below: "shot" becomes "shot.png".
    engine::Picture picture(2, 1, engine::PictureFormat::RGBA32, "shot");
    picture.SetPixel(1, 0, engine::Color::FromBytes(10, 20, 30, 40));
    EmailUtils::OpenEmailComposer("s", "b", &picture);
    const auto path = engine::Application::temporaryCachePath() / "shot.png";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, path.string()));
    // The picture causes no launch of its own; the one call is for the message.
    EXPECT_EQ(opener.Calls().size(), 1u);
}

TEST_F(SupportEmailTest, CreateTempImageWritesAnOpaqueCopyInsideTheCacheFolderWhateverTheName) {
    engine::Picture picture(2, 2, engine::PictureFormat::RGBA32, "portrait");
    // The pixel has a colour but is fully transparent. Reading back the same 200, 100, 50 with
    // alpha 255 shows that only the alpha was dropped and the colour was not blended away.
    picture.SetPixel(0, 0, engine::Color::FromBytes(200, 100, 50, 0));
    const auto folder = engine::Application::temporaryCachePath();
    // The names lose their dots, slashes, spaces and backslashes. "/etc/passwd" becomes
    // "etcpasswd", while ".." has nothing left and falls back to "attachment".
    struct {
        std::string name;
        std::string file;
    } cases[] = {{"../x", "x.png"},
                 {"/etc/passwd", "etcpasswd.png"},
                 {"..", "attachment.png"},
                 {"a b\\c", "abc.png"},
                 {"shot_01-a", "shot_01-a.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ImageAttachmentUtils::CreateTempImage(picture, c.name);
        EXPECT_EQ(path, (folder / c.file).string());
        // The file is read from disk and decoded again, so the check covers what was really
        // written and not just the copy in memory.
        const auto bytes = engine::Files::ReadAll(path);
        ASSERT_TRUE(bytes.error.Ok());
        std::string error;
        const auto read = engine::DecodePng(bytes.bytes, error);
        ASSERT_NE(read, nullptr) << error;
        EXPECT_EQ(read->width(), 2);
        EXPECT_EQ(read->GetPixel(0, 0), engine::Color::FromBytes(200, 100, 50, 255)) << "no alpha";
    }
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path().parent_path() / "x.png"));
    // Without a name argument, the file is called after the picture itself.
    EXPECT_EQ(ImageAttachmentUtils::CreateTempImage(picture), (folder / "portrait.png").string());
}

}  // namespace
