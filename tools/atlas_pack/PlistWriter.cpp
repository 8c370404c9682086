// Property-list text of an atlas; frames are never trimmed or rotated, so offsets are zero.
#include "PlistWriter.h"

namespace tools {

namespace {

// Builds the property list as one string in memory: a dictionary with one entry per frame, keyed
// by name, then the metadata of the page. The frame names and the texture file name go through
// escaped, because they are free text inside XML; numbers go through pair, which gives the "{a,b}"
// form. Writing the result to disk is left to the caller.
std::string escaped(const std::string& text)
{
    std::string out;
    // One pass over the input, so an '&' produced by an escape is not escaped again; other bytes,
    // UTF-8 included, pass unchanged.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

} // namespace

std::string atlasPlist(const std::vector<PlistFrame>& frames, const std::string& textureFileName, int pageWidth,
                       int pageHeight)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<plist version=\"1.0\"><dict>\n"
                      "  <key>frames</key><dict>\n";
    for (const PlistFrame& f : frames) {
        out += "    <key>" + escaped(f.name) + "</key><dict>\n";
        // The literals add the outer braces: a 16x24 frame at 4,8 becomes {{4,8},{16,24}}.
        out += "      <key>frame</key><string>{" + pair(f.x, f.y) + "," + pair(f.width, f.height) + "}</string>\n";
        out += "      <key>offset</key><string>{0,0}</string>\n";
        out += "      <key>rotated</key><false/>\n";
        // Equals the frame size because nothing is trimmed.
        out += "      <key>sourceSize</key><string>" + pair(f.width, f.height) + "</string>\n";
        out += "    </dict>\n";
    }
    out += "  </dict>\n"
           "  <key>metadata</key><dict>\n"
           "    <key>format</key><integer>2</integer>\n"
           "    <key>textureFileName</key><string>" + escaped(textureFileName) + "</string>\n"
           "    <key>size</key><string>" + pair(pageWidth, pageHeight) + "</string>\n"
           "  </dict>\n"
           "</dict></plist>\n";
    return out;
}

} // namespace tools
