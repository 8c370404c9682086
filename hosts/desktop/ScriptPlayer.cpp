// Frame-by-frame playing of a script.
#include "desktop/ScriptPlayer.h"

#include <utility>

namespace desktop {

using Kind = ScriptCommand::Kind;

// Plays the command list on a frame clock: each beginFrame() call first sends an up that is due,
// then starts commands through start() until one moves due_ past frame_. Waits and pending ups
// share due_, so no command can start while an up is pending and one pendingUp_ slot is enough.
// After the end each call returns false and sends nothing.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

bool ScriptPlayer::beginFrame(InputSink& sink)
{
    if (finished_)
        return false;
    if (pendingUp_ && due_ <= frame_) {
        if (pendingUp_->kind == Kind::Key)
            sink.keyUp(pendingUp_->key);
        else
            sink.touchEnded();
        pendingUp_.reset();
    }
    while (!finished_ && next_ < commands_.size() && due_ <= frame_)
        start(commands_[next_++], sink);
    if (!finished_ && next_ == commands_.size() && due_ <= frame_ && !pendingUp_)
        finished_ = true;
    if (finished_)
        return false;
    ++frame_;
    return true;
}

void ScriptPlayer::start(const ScriptCommand& c, InputSink& sink)
{
    line_ = c.line;
    switch (c.kind) {
    case Kind::Wait:
        // Set at frame 0, a wait of 30 lets 30 calls return true, and the 31st starts the next
        // command. A wait of 0 leaves due_ at frame_, so the next command runs in the same frame.
        due_ = frame_ + c.frames;
        break;
    case Kind::Press:
        sink.keyDown(c.key);
        break;
    case Kind::Release:
        sink.keyUp(c.key);
        break;
    case Kind::Key:
        sink.keyDown(c.key);
        pendingUp_ = c;
        due_ = frame_ + 1;
        break;
    case Kind::Touch:
        sink.touchBegan(c.x, c.y);
        break;
    case Kind::Drag:
        sink.touchMoved(c.x, c.y);
        break;
    case Kind::Lift:
        sink.touchEnded();
        break;
    case Kind::Click:
        sink.touchBegan(c.x, c.y);
        pendingUp_ = c;
        due_ = frame_ + 1;
        break;
    case Kind::Screenshot:
        sink.screenshot(c.file);
        break;
    case Kind::Quit:
        sink.quit();
        finished_ = true;
        break;
    }
}

} // namespace desktop
