// Exact-size inflation over zlib; the size bound keeps a hostile stream from growing without end.
#include "stage/formats/Inflate.h"

#include <zlib.h>

#include <limits>

namespace stage {

bool inflateExact(const std::vector<std::uint8_t>& compressed, std::size_t expectedSize,
                  std::vector<std::uint8_t>& out, std::string& why)
{
    if (compressed.size() > std::numeric_limits<uInt>::max() ||
        expectedSize >= std::numeric_limits<uInt>::max()) {
        why = "compressed data is too large";
        return false;
    }
    z_stream zs{};
    // 15 + 32: the largest window, with zlib or gzip chosen from the stream's header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        why = "cannot start zlib";
        return false;
    }
    // One spare byte shows a stream that decodes to more than expected.
    out.assign(expectedSize + 1, 0);
    zs.next_in = const_cast<Bytef*>(compressed.data());
    zs.avail_in = static_cast<uInt>(compressed.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = Z_OK;
    while (rc == Z_OK)
        rc = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = out.size() - zs.avail_out;
    const std::string zmsg = zs.msg ? zs.msg : "";
    inflateEnd(&zs);

    if (rc == Z_STREAM_END && produced == expectedSize) {
        out.resize(expectedSize);
        return true;
    }
    if (rc == Z_STREAM_END || (rc == Z_BUF_ERROR && zs.avail_out == 0)) {
        why = "compressed data decodes to " + std::string(produced > expectedSize ? "more than " : "") +
              std::to_string(produced) + " bytes, expected " + std::to_string(expectedSize);
    } else if (rc == Z_BUF_ERROR) {
        why = "compressed data is truncated";
    } else {
        why = "corrupt compressed data" + (zmsg.empty() ? std::string() : " (" + zmsg + ")");
    }
    out.clear();
    return false;
}

} // namespace stage
