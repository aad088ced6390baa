#pragma once

#include <string>

#include "engine/render/DrawList.h"

namespace engine {

// Draws a frame's draw list: headless (records it) for tests and CI, SDL2 for play.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Render(const DrawList& list) = 0;
    // Writes the last frame as a PNG; false with `error` set when it cannot.
    virtual bool SavePng(const std::string& path, std::string& error) {
        (void)path;
        error = "this renderer keeps no pixels";
        return false;
    }
    // Width and height in pixels of a line of text (for layout and preferred sizes).
    virtual Vector2 MeasureText(const TextRun& run) const;
};

// Keeps the last draw list and draws nothing.
class HeadlessBackend : public RenderBackend {
  public:
    HeadlessBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Render(const DrawList& list) override {
        last_ = list;
        ++frames_;
    }
    const DrawList& last() const { return last_; }
    int frames() const { return frames_; }

  private:
    int width_;
    int height_;
    DrawList last_;
    int frames_ = 0;
};

}  // namespace engine
