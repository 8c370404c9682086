// Fuzzes the script parser; whatever parses must also survive writing, re-parsing and playing.
#include "desktop/Script.h"
#include "desktop/ScriptPlayer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
// Stands in for the game while a script plays, and aborts on a touch outside the unit square.
class CountingSink : public desktop::InputSink {
public:
    long events = 0;
    void keyDown(desktop::KeyName) override { ++events; }
    void keyUp(desktop::KeyName) override { ++events; }
    void touchBegan(double x, double y) override { check(x, y); }
    void touchMoved(double x, double y) override { check(x, y); }
    void touchEnded() override { ++events; }
    void screenshot(const std::string&) override { ++events; }
    void quit() override { ++events; }

private:
    void check(double x, double y)
    {
        // Written as a negated range test so that NaN, which fails every comparison, aborts too.
        if (!(x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0))
            std::abort();
        ++events;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto r = desktop::Script::parse(text, "fuzz");
    if (!r.ok()) {
        // A parse error must start with the name given to parse and carry exit status 2.
        if (r.error.rfind("fuzz:", 0) != 0 || r.exitStatus != 2)
            std::abort();
        return 0;
    }
    // Written back, the commands parse to themselves.
    std::string written;
    for (const auto& c : *r.commands)
        written += desktop::Script::lineFor(c) + "\n";
    auto again = desktop::Script::parse(written, "again");
    // Equal counts are checked first, since the loop below indexes both lists together.
    if (!again.ok() || again.commands->size() != r.commands->size())
        std::abort();
    for (std::size_t i = 0; i < r.commands->size(); ++i) {
        auto a = (*again.commands)[i];
        // Writing puts each command on its own line, so line numbers may differ from the input's;
        // copying them limits the comparison to the rest.
        a.line = (*r.commands)[i].line;
        if (!(a == (*r.commands)[i]))
            std::abort();
    }
    // Play without its waits, which could be millions of frames each.
    std::vector<desktop::ScriptCommand> quick;
    for (auto c : *r.commands) {
        // The remainder leaves short waits, including none at all: 1,000,000 frames become 1.
        if (c.kind == desktop::ScriptCommand::Kind::Wait)
            c.frames = c.frames % 3;
        quick.push_back(c);
    }
    desktop::ScriptPlayer player(std::move(quick));
    CountingSink sink;
    long frames = 0;
    // The cap turns a player that never finishes into an abort.
    while (player.beginFrame(sink))
        if (++frames > 10'000'000)
            std::abort();
    return 0;
}
