// A test sink that writes down every event with the frame it arrived in, as text.
#pragma once

#include "desktop/InputSink.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop::test {

class RecordingSink : public InputSink {
public:
    std::int64_t frame = 0;
    std::vector<std::string> events;

    void keyDown(KeyName key) override { note("down " + std::string(keyNameText(key))); }
    void keyUp(KeyName key) override { note("up " + std::string(keyNameText(key))); }
    void touchBegan(double x, double y) override { note("began " + num(x) + " " + num(y)); }
    void touchMoved(double x, double y) override { note("moved " + num(x) + " " + num(y)); }
    void touchEnded() override { note("ended"); }
    void screenshot(const std::string& file) override { note("screenshot " + file); }
    void quit() override { note("quit"); }

private:
    void note(const std::string& what) { events.push_back(std::to_string(frame) + ": " + what); }
    // The shortest exact text of the double, so a test sees any change of a fraction.
    static std::string num(double v)
    {
        std::array<char, 32> buf{};
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
        return std::string(buf.data(), r.ptr);
    }
};

} // namespace desktop::test
