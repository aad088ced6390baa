#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A sound asset: a file the mixer can decode (WAV, OGG, ...). The samples are
// loaded by the audio backend the first time the clip plays, so a clip can be
// made and handed around without a sound device.
class AudioClip : public Object {
  public:
    AudioClip(std::string name, std::string path, float length = 0)
        : name_(std::move(name)), path_(std::move(path)), length_(length) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Length in seconds when known (0 when the backend has not measured it).
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds; }

  private:
    std::string name_;
    std::string path_;
    float length_;
};

}  // namespace engine
