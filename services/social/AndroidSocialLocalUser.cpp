/*
 * Keeps the signed-in player's data and supplies a portrait that can be shown before it has been
 * downloaded. The first image() call builds a placeholder picture, and later downloads overwrite
 * the pixels of that same object, so whoever holds it sees the portrait change. The source is the
 * player record's icon if there is one, otherwise the account's photo address. Three flags steer
 * the attempts, and Forget resets them together with the account and the picture.
 */
#include "services/social/AndroidSocialLocalUser.h"

#include "engine/http/HttpClient.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "foundation/assets/ResourcesAssetService.h"

namespace {

// A portrait is small; anything larger is not one.
constexpr std::size_t kMaxPortraitBytes = std::size_t{4} << 20;

}  // namespace

AndroidSocialLocalUser::AndroidSocialLocalUser(std::shared_ptr<engine::IGoogleSignInClient> client,
                                               Halvorn::IRoutineManager* routineManager)
    : googlePlayGameClient(std::move(client)), routineManager(routineManager) {}

// Starts no sign-in: it answers at once with the current state, so a player already signed in
// through the adapter gets true along with the fixed message.
void AndroidSocialLocalUser::Authenticate(std::function<void(bool, const std::string&)> callback) {
    if (callback)
        callback(authenticated(), "Sign in through the adapter.");
}

std::shared_ptr<engine::Picture> AndroidSocialLocalUser::DefaultImage() {
    // The static runs its initializer once, so a null result is remembered too and the resource is
    // not tried again.
    static const std::shared_ptr<engine::Picture> picture = []() -> std::shared_ptr<engine::Picture> {
        Halvorn::AssetManagement::ResourcesAssetService resources;
        const auto* sprite = resources.LoadAsset<engine::Sprite>(kDefaultImageResource);
        if (!sprite || !sprite->hasPicture())
            return nullptr;
        const auto file = engine::Files::ReadAll(sprite->texturePath());
        std::string error;
        auto decoded = file.Ok() ? engine::DecodePng(file.bytes, error) : nullptr;
        if (!decoded)
            engine::Log::Warning("The default portrait cannot be read: " + error, "AndroidSocialLocalUser");
        return decoded;
    }();
    return picture;
}

std::shared_ptr<engine::Picture> AndroidSocialLocalUser::image() {
    if (!image_) {
        // A single white pixel guarantees a non-null picture even when the default cannot be read.
        // The default is copied, not shared, because a download later overwrites image_ in place
        // and would otherwise change the default itself.
        image_ = std::make_shared<engine::Picture>(1, 1);
        image_->SetPixel(0, 0, engine::Color::white());
        if (auto fallback = DefaultImage())
            image_->CopyFrom(*fallback);
    }
    // Each call may start a download until one has succeeded, so a failed icon load is tried again
    // the next time the portrait is asked for.
    if (!imageDownloaded_ && googlePlayGameAccount)
        TryDownloadImage();
    return image_;
}

void AndroidSocialLocalUser::TryDownloadImage() {
    if (!image_ || imageDownloaded_ || imageDownloading_ || !googlePlayGameAccount)
        return;
    // The answers check this weak reference and are dropped once nobody holds the picture they
    // were meant for.
    std::weak_ptr<engine::Picture> target = image_;
    if (playerAccount && playerAccount->hasIconImage) {
        // Set before the request, so that an answer given during the call itself can clear it
        // again.
        imageDownloading_ = true;
        const std::string& url =
            playerAccount->hasHiResImage ? playerAccount->hiResImageUrl : playerAccount->iconImageUrl;
        engine::IGooglePlayGamesPlugin::Current().LoadImage(
            url, [this, target](std::shared_ptr<engine::Picture> picture) {
                if (target.expired())
                    return;
                imageDownloading_ = false;
                OnImageLoaded(picture);
            });
        return;
    }
    if (photoUrlTried_ || googlePlayGameAccount->photoUrl.empty())
        return;
    // Unlike the icon, the photo address gets one attempt per sign-in; only Forget allows another.
    photoUrlTried_ = true;
    imageDownloading_ = true;
    engine::HttpRequest request;
    request.url = googlePlayGameAccount->photoUrl;
    request.timeoutSeconds = 30;
    // The limit is 4 << 20, or 4,194,304 bytes.
    request.maxBytes = kMaxPortraitBytes;
    engine::HttpOperation::Send(std::move(request))
        ->OnCompleted([this, target](engine::HttpOperation& operation) {
            if (target.expired())
                return;
            imageDownloading_ = false;
            // After a connection or protocol error the portrait stays as it is.
            if (!operation.response().Ok())
                return;
            std::string error;
            OnImageLoaded(engine::DecodePng(operation.response().body, error));
        });
}

void AndroidSocialLocalUser::OnImageLoaded(const std::shared_ptr<engine::Picture>& picture) {
    // A failed load or decode arrives as null and leaves both the placeholder and the downloaded
    // flag as they are.
    if (!picture || !image_)
        return;
    image_->CopyFrom(*picture);
    imageDownloaded_ = true;
}

void AndroidSocialLocalUser::Forget() {
    googlePlayGameAccount.reset();
    playerAccount.reset();
    // Releases the picture instead of repainting it: holders keep the old portrait, and the next
    // image() call starts a new one for the next player.
    image_.reset();
    imageDownloaded_ = false;
    imageDownloading_ = false;
    photoUrlTried_ = false;
}
