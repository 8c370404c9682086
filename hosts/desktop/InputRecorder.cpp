// Recording of a session's input as a script.
#include "desktop/InputRecorder.h"

#include "desktop/Script.h"

#include <algorithm>
#include <fstream>

namespace desktop {

using Kind = ScriptCommand::Kind;

// Turns each input call into a ScriptCommand stamped with framesRun_, and later prints the list as
// script lines with waits filling the gaps. add() is the one place that appends, so events_ stays
// in call order with frame numbers that never fall. scriptText() relies on that order, and write()
// saves its result.
void InputRecorder::add(ScriptCommand command) { events_.push_back(Event{framesRun_, std::move(command)}); }

void InputRecorder::keyDown(KeyName key)
{
    ScriptCommand c;
    c.kind = Kind::Press;
    c.key = key;
    add(c);
}

void InputRecorder::keyUp(KeyName key)
{
    ScriptCommand c;
    c.kind = Kind::Release;
    c.key = key;
    add(c);
}

void InputRecorder::touchBegan(double x, double y)
{
    ScriptCommand c;
    c.kind = Kind::Touch;
    c.x = x;
    c.y = y;
    add(c);
}

void InputRecorder::touchMoved(double x, double y)
{
    ScriptCommand c;
    c.kind = Kind::Drag;
    c.x = x;
    c.y = y;
    add(c);
}

void InputRecorder::touchEnded()
{
    ScriptCommand c;
    c.kind = Kind::Lift;
    add(c);
}

void InputRecorder::screenshot(const std::string& file)
{
    ScriptCommand c;
    c.kind = Kind::Screenshot;
    c.file = file;
    add(c);
}

void InputRecorder::quit()
{
    ScriptCommand c;
    c.kind = Kind::Quit;
    add(c);
}

std::string InputRecorder::scriptText() const
{
    std::string text;
    if (!header_.empty()) {
        std::size_t pos = 0;
        // A line break at the end of the header adds no empty comment line: for "a\n" pos reaches
        // the size after one round.
        while (pos < header_.size()) {
            const auto nl = header_.find('\n', pos);
            const auto line = header_.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            text += "# " + line + "\n";
            pos = nl == std::string::npos ? header_.size() : nl + 1;
        }
    }
    std::int64_t at = 0;
    const auto waitUntil = [&](std::int64_t frame) {
        // A wait longer than one line may hold is split over several lines.
        constexpr auto kMaxFrames = static_cast<std::int64_t>(Script::kMaxWaitSeconds) * Script::kFramesPerSecond;
        while (frame > at) {
            ScriptCommand w;
            w.kind = Kind::Wait;
            w.frames = std::min(frame - at, kMaxFrames);
            text += Script::lineFor(w) + "\n";
            at += w.frames;
        }
    };
    for (const auto& e : events_) {
        // Events at frames 30 and 90 give waits of 30 and 60 frames; two events in one frame get
        // none between them.
        waitUntil(e.frame);
        text += Script::lineFor(e.command) + "\n";
        // Nothing after a quit would be replayed, so later events and the closing wait are left
        // out.
        if (e.command.kind == Kind::Quit)
            return text;
    }
    waitUntil(framesRun_);
    return text;
}

bool InputRecorder::write(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << scriptText();
    // Flushing first lets a failed write show in the stream state returned below.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace desktop
