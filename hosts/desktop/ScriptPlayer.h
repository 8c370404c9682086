// Plays a parsed script frame by frame into an InputSink.
#pragma once

#include "desktop/InputSink.h"
#include "desktop/ScriptCommand.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace desktop {

/// Script time: commands run in order at the start of a frame until one takes time.
/// `wait N` lets N frames run; `key` and `click` send their up event at the start of the
/// next frame. The script ends at `quit`, or once its last command has had its frames.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands);

    /// Sends every event due at the start of the next frame; true when that frame should
    /// run, false once the script has ended (the events of that moment are still sent).
    bool beginFrame(InputSink& sink);

    [[nodiscard]] bool finished() const { return finished_; }
    /// Frames begun so far.
    [[nodiscard]] std::int64_t frame() const { return frame_; }
    /// The script line of the command last started, 0 before the first.
    [[nodiscard]] int currentLine() const { return line_; }

private:
    void start(const ScriptCommand& c, InputSink& sink);

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::int64_t frame_ = 0;
    /// The frame at whose start the next command may run.
    std::int64_t due_ = 0;
    /// The up half of a `key` or `click`, sent at the start of frame due_.
    std::optional<ScriptCommand> pendingUp_;
    int line_ = 0;
    bool finished_ = false;
};

} // namespace desktop
