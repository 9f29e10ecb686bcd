// zlib's inflate over bytes already read, so that the file itself is read through the
// system layer like every other.
#include "core/kanji/gzip_text.h"

#include <zlib.h>

#include <stdexcept>

bool IsGzip(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == '\x1F' && bytes[1] == '\x8B'; }

std::string Gunzip(std::string_view packed, std::size_t limit)
{
    z_stream stream{};
    // 15 allows the largest window; adding 16 makes zlib expect a gzip header and trailer rather
    // than its own wrapper.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) throw std::runtime_error("Cannot unpack: zlib has no memory");
    std::string unpacked;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        // Leaves with status still Z_OK, which is how the checks after the loop tell the limit
        // from damaged data.
        if (unpacked.size() >= limit) break;
        const std::size_t done = unpacked.size();
        const std::size_t piece = std::min<std::size_t>(limit - done, 1u << 20);
        unpacked.resize(done + piece);
        // Set anew each round, since the resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(unpacked.data() + done);
        stream.avail_out = static_cast<uInt>(piece);
        status = inflate(&stream, Z_NO_FLUSH);
        unpacked.resize(done + piece - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status == Z_STREAM_END) return unpacked;
    if (status == Z_OK) throw std::runtime_error("It unpacks to more than " + std::to_string(limit >> 20) + " MiB");
    // Input that ends too early lands here: when inflate can make no more progress it returns
    // Z_BUF_ERROR, which ends the loop.
    throw std::runtime_error("It is no whole gzip file");
}
