// Parsing of atlas_pack's frame arguments.
#include "FrameArgument.h"

#include <charconv>
#include <vector>

namespace tools {

namespace {

// Splits the argument from the outside in: at the first '=', then a cell number off the front and
// a crop off the back, which leaves the name and the path. toInt accepts a piece only when all of
// it is one number. The picture is not opened here, so whether a crop fits inside it is checked
// later by the code that loads it.
bool toInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // "12px" stops at 'p' and fails, and so does a number too large for int.
    return ec == std::errc() && ptr == end;
}

} // namespace

std::optional<FrameArgument> parseFrameArgument(const std::string& argument)
{
    FrameArgument spec;
    const std::size_t eq = argument.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    std::string head = argument.substr(0, eq);
    std::string tail = argument.substr(eq + 1);

    // Only the head is searched, so a colon in the path stays there; "3:a:b" gives cell 3 and name
    // "a:b".
    if (const std::size_t colon = head.find(':'); colon != std::string::npos) {
        if (!toInt(head.substr(0, colon), spec.cell) || spec.cell < 0)
            return std::nullopt;
        head = head.substr(colon + 1);
    }
    spec.name = head;

    if (const std::size_t at = tail.rfind('@'); at != std::string::npos) {
        std::vector<int> values;
        std::string rect = tail.substr(at + 1);
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = rect.find(',', start);
            int v = 0;
            // A trailing or doubled comma yields an empty piece, which toInt rejects.
            if (!toInt(rect.substr(start, comma == std::string::npos ? std::string::npos : comma - start), v))
                return std::nullopt;
            values.push_back(v);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        if (values.size() != 4 || values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0)
            return std::nullopt;
        spec.cropped = true;
        spec.cropX = values[0];
        spec.cropY = values[1];
        spec.cropW = values[2];
        spec.cropH = values[3];
        tail = tail.substr(0, at);
    }
    spec.path = tail;
    // An empty name is accepted only when a cell identifies the frame.
    if (spec.path.empty() || (spec.name.empty() && spec.cell < 0))
        return std::nullopt;
    return spec;
}

} // namespace tools
