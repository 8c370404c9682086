// Records the input of a session with its frame numbers and writes it as a script that
// replays it (--record).
#pragma once

#include "desktop/InputSink.h"
#include "desktop/ScriptCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

/// An InputSink that remembers every event with the number of frames run before it. Call
/// frameDone() after each frame; the events of a frame's start are recorded before it.
class InputRecorder : public InputSink {
public:
    /// Comment lines written at the top of the script (e.g. the seed and size to replay with).
    void setHeader(std::string comment) { header_ = std::move(comment); }

    void frameDone() { ++framesRun_; }
    [[nodiscard]] std::int64_t framesRun() const { return framesRun_; }

    void keyDown(KeyName key) override;
    void keyUp(KeyName key) override;
    void touchBegan(double x, double y) override;
    void touchMoved(double x, double y) override;
    void touchEnded() override;
    void screenshot(const std::string& file) override;
    void quit() override;

    /// The script: `wait` between events, and a last `wait` up to the frames run so far
    /// unless a quit was recorded, so a replay runs exactly as many frames.
    [[nodiscard]] std::string scriptText() const;
    /// Writes scriptText() to a file; false when it cannot be written.
    [[nodiscard]] bool write(const std::string& path) const;

private:
    struct Event {
        std::int64_t frame;
        ScriptCommand command;
    };
    void add(ScriptCommand command);

    std::string header_;
    std::vector<Event> events_;
    std::int64_t framesRun_ = 0;
};

} // namespace desktop
