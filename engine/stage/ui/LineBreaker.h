// Splits label text into lines: at every '\n', and, given a width, between words or between
// CJK characters (which need no spaces to break).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

/// Measures the width of a piece of UTF-8 text.
using TextMeasure = std::function<float(std::string_view)>;

/// The lines of `text`. With `maxWidth` > 0 a line is broken before the segment that would
/// make it wider; a single word wider than the limit is cut between characters. Spaces at a
/// break are dropped. "" gives no lines; each '\n' starts a line (so "a\n" gives two).
std::vector<std::string> breakLines(std::string_view text, float maxWidth, const TextMeasure& measure);

} // namespace stage
