/*
 * Compares the current frame number with the last accepted one, shared by all callers.
 */
#include "ui/widgets/PointerClickFrame.h"

#include "engine/runtime/Time.h"

bool PointerClickFrame::RegisterPointerClick() {
    const auto frame = static_cast<float>(engine::Time::frameCount());
    if (clickFrameCount_ == frame)
        return false;
    clickFrameCount_ = frame;
    return true;
}
