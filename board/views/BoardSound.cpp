/*
 * Plays a clip that is fetched on the first Play and kept for later ones. That first call waits
 * for the load to complete, and nothing sounds without a clip or while the object is inactive.
 */
#include "board/views/BoardSound.h"

#include "engine/audio/AudioClip.h"
#include "foundation/assets/AssetType.h"
#include "foundation/assets/content/ContentPackage.h"
#include "ui/audio/AudioPlayer.h"

void BoardSound::Play() {
    if (!loaded_) {
        loaded_ = true;
        auto& package = Halvorn::AssetManagement::Content::ContentPackage::Instance();
        if (package.IsInitialized() && !clipAddress.empty()) {
            const auto handle =
                package.LoadAssetAsync("Assets/AssetBundles/" + clipAddress,
                                       Halvorn::AssetManagement::AssetType::Of<engine::AudioClip>());
            // The clip is copied before the handle is released, so playback does not depend on the
            // handle.
            if (auto* loaded = dynamic_cast<engine::AudioClip*>(handle.WaitForCompletion()))
                clip_ = std::make_shared<engine::AudioClip>(*loaded);
            handle.Release();
        }
    }
    if (clip_ && gameObject()->activeInHierarchy())
        AudioPlayer::Play2D(clip_, engine::AudioFileType::WAV, false, 1);
}
