// The engine's own PNG reader against libpng's simplified API: byte for byte on the
// kinds it reads, those pictures through libpng for every other kind, a clear error and
// never a crash (nor a read past the file, under the sanitizers) on damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <libdeflate.h>
#include <png.h>

#include "engine/render/png_decoder.h"
#include "tests/support/file_bytes.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using eng::PixelOrder;

// A picture for libpng to write. Its samples follow a fixed sequence of runs, steps and
// noise, so each filter has something to predict and every run writes the same file.
struct Written {
    int width = 17;
    int height = 6;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    // A mask of PNG_FILTER_ flags for libpng's writer, not the filter byte found in the file;
    // Filter below keeps the two side by side.
    int filters = PNG_FILTER_SUB;
    bool interlaced = false;
    // Must be above 0 for a palette picture, since samplesOf takes its indexes modulo this number.
    int paletteSize = 0; // colours in PLTE, for palette pictures
    // At most paletteSize: writePng makes alphas for palette entries only, but passes this number
    // to libpng as their count.
    int transparent = 0; // entries in tRNS, for palette pictures
    // Taken from the first three bytes of the first row, so it fits 8-bit RGB pictures.
    bool colourKey = false;
    double gamma = 0; // a gAMA chunk when not 0
};

// Grey and palette pictures fall to the default: one sample a pixel.
int samplesPerPixel(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// The bytes of one row without its filter byte, part bytes rounded up. A 4-bit palette row 17
// pixels wide is 68 bits, so (68 + 7) / 8 gives 9 bytes; an 8-bit RGBA row of that width is 68
// bytes.
std::size_t rowBytesOf(const Written& picture) {
    return (static_cast<std::size_t>(picture.width) * samplesPerPixel(picture.colourType) * picture.bitDepth +
            7) /
           8;
}

std::vector<Bytes> samplesOf(const Written& picture) {
    std::vector<Bytes> rows(static_cast<std::size_t>(picture.height), Bytes(rowBytesOf(picture)));
    std::uint32_t noise = 12345;
    const bool indexed = picture.colourType == PNG_COLOR_TYPE_PALETTE;
    // Palette bytes are packed from whole indexes, two to a byte at 4 bits, so that each index can
    // be kept inside the palette. Other kinds take any byte value, so a 16-bit sample is simply
    // two bytes of the sequence.
    const int perByte = indexed ? 8 / picture.bitDepth : 1;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t i = 0; i < rows[y].size(); ++i) {
            std::uint8_t byte = 0;
            for (int k = 0; k < perByte; ++k) {
                // The multiplication wraps at 32 bits, which unsigned arithmetic defines, so the
                // sequence is the same on every platform. The top byte is used below because the
                // low bits of such a generator repeat after short periods.
                noise = noise * 1664525u + 1013904223u;
                // Of each seven bytes the first three climb in steps of 5 and the other four are
                // noise. In row 1 the byte at 2 is 31 + 10 = 41; sums above 255 wrap when cut to a
                // byte.
                unsigned value = i % 7 < 3 ? static_cast<unsigned>(y * 31 + i * 5) : noise >> 24;
                if (indexed) value %= static_cast<unsigned>(picture.paletteSize);
                // The earlier index ends up in the higher bits, as PNG packs pixels: at 4 bits, 3
                // and then 9 make 0x39.
                byte = static_cast<std::uint8_t>(byte << picture.bitDepth | value);
            }
            rows[y][i] = byte;
        }
    }
    return rows;
}

// libpng calls this for each piece of output; the io pointer is the Bytes that writePng hands to
// png_set_write_fn.
void appendToBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

Bytes writePng(const Written& picture) {
    std::vector<Bytes> rows = samplesOf(picture);
    std::vector<png_bytep> rowPointers;
    // The pointers reach into the rows' own storage, so the rows must stay alive and unresized
    // until png_write_image returns.
    for (Bytes& row : rows)
        rowPointers.push_back(row.data());
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    // Products past 255 wrap in the cast: entry 20 is the colour (140, 235, 144), its blue being
    // 400 - 256, and its alpha is 260 - 256 = 4.
    for (int i = 0; i < picture.paletteSize; ++i) {
        colours.push_back(
            {static_cast<png_byte>(i * 7), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * i)});
        if (i < picture.transparent) alphas.push_back(static_cast<png_byte>(i * 13));
    }
    // The first pixel's colour, transparent wherever it is found.
    png_color_16 key{};
    if (picture.colourKey) {
        // The sequence starts with 0, 5, 10, so at least the first pixel matches this key and must
        // come out transparent.
        key.red = rows[0][0];
        key.green = rows[0][1];
        key.blue = rows[0][2];
    }
    Bytes file;
    // Everything with a destructor is made before the jump point.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a value other than 0. Such a jump runs no
    // destructors, and the half-written file is dropped for an empty one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the picture";
        return {};
    }
    png_set_write_fn(png, &file, appendToBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 picture.bitDepth, picture.colourType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!colours.empty()) png_set_PLTE(png, info, colours.data(), picture.paletteSize);
    // tRNS has two forms: a list of alphas for the first palette entries here, one whole colour
    // for RGB pictures on the next line.
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), picture.transparent, nullptr);
    if (picture.colourKey) png_set_tRNS(png, info, nullptr, 0, &key);
    if (picture.gamma != 0) png_set_gAMA(png, info, picture.gamma);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, picture.filters);
    png_write_info(png, info);
    // Takes full rows for interlaced pictures too: libpng goes over them once for each Adam7 pass
    // and picks out the pixels itself.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// The result of either reader. A failure leaves the pixels empty, so a half-filled buffer is never
// compared as if it were a picture.
struct Decoded {
    Bytes pixels;
    std::string error;
};

// Rows of `pitch` bytes over a pattern, so that bytes between the rows are compared too.
constexpr std::uint8_t kUntouched = 0xa5;

// The reference result. The simplified API reads the header first, which gives the size for the
// buffer; the output format has to be set between that call and the one that finishes the read.
Decoded libpngPixels(const Bytes& file, PixelOrder order, int padding) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded decoded;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        image.format = order == PixelOrder::BGRA ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
        // libpng counts this stride in components, which for these 8-bit formats is the same as
        // bytes. A width of 17 with 12 bytes of padding gives 80.
        const int pitch = static_cast<int>(image.width) * 4 + padding;
        decoded.pixels.assign(static_cast<std::size_t>(pitch) * image.height, kUntouched);
        png_image_finish_read(&image, nullptr, decoded.pixels.data(), pitch, nullptr);
    }
    // The field holds a warning bit and an error bit. A warning alone keeps the pixels; an error
    // replaces them with the message, copied before the image is freed.
    if (image.warning_or_error & PNG_IMAGE_ERROR) decoded = {{}, image.message};
    png_image_free(&image);
    return decoded;
}

// Runs the engine's decoder in the same two steps as libpngPixels: the constructor reads the
// header, then decodeInto fills a buffer the caller has sized.
Decoded ourPixels(const Bytes& file, PixelOrder order, int padding) {
    eng::PngDecoder decoder(file.data(), file.size());
    Decoded decoded;
    // A width of 0 means the constructor has already refused the file, and the reason is in
    // error().
    if (decoder.width() > 0) {
        const int pitch = decoder.width() * 4 + padding;
        decoded.pixels.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(decoder.height()),
                              kUntouched);
        if (decoder.decodeInto(decoded.pixels.data(), pitch, order)) return decoded;
    }
    return {{}, decoder.error()};
}

// Where two results part, for a failure message shorter than two whole pictures.
std::string firstDifference(const Bytes& ours, const Bytes& theirs) {
    // std::mismatch walks the second range for the length of the first, so the sizes must be equal
    // before it runs.
    if (ours.size() != theirs.size())
        return "sizes " + std::to_string(ours.size()) + " and " + std::to_string(theirs.size());
    const auto [a, b] = std::mismatch(ours.begin(), ours.end(), theirs.begin());
    if (a == ours.end()) return "none";
    return "at byte " + std::to_string(a - ours.begin()) + ": " + std::to_string(*a) + " against " +
           std::to_string(*b);
}

// Compares the two readers in both byte orders, with rows packed tight and with 12 bytes between
// them. An ASSERT here leaves this function only, so the calling test goes on with its next
// picture.
void expectAsLibpng(const Bytes& file) {
    for (PixelOrder order : {PixelOrder::RGBA, PixelOrder::BGRA}) {
        for (int padding : {0, 12}) {
            SCOPED_TRACE(std::string(order == PixelOrder::RGBA ? "RGBA" : "BGRA") + ", padding " +
                         std::to_string(padding));
            // The reference goes first, so that a picture libpng itself refuses is reported as
            // such and not as a fault of the engine's reader.
            const Decoded theirs = libpngPixels(file, order, padding);
            ASSERT_EQ(theirs.error, "");
            const Decoded ours = ourPixels(file, order, padding);
            ASSERT_EQ(ours.error, "");
            // EXPECT_TRUE on the comparison, because EXPECT_EQ would print both vectors.
            EXPECT_TRUE(ours.pixels == theirs.pixels) << firstDifference(ours.pixels, theirs.pixels);
        }
    }
}

// Files taken apart and put together again, for the damaged ones.
struct Chunk {
    // The length and the CRC are not kept: assemble works both out again from the type and the
    // data.
    std::string type;
    Bytes data;
};

std::uint32_t bigEndian(const std::uint8_t* at) {
    // Each byte is widened before its shift, since a byte of 128 or more shifted by 24 would not
    // fit a signed int. The bytes 0, 0, 1, 44 make 300.
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// For well-formed files only, such as writePng's: a length is taken as it stands and CRCs are not
// checked. Damage is done to the chunks afterwards, or to the finished bytes.
std::vector<Chunk> chunksOf(const Bytes& file) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian(&file[at]);
        const auto data = file.begin() + static_cast<std::ptrdiff_t>(at + 8);
        chunks.push_back({std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 4), data),
                          Bytes(data, data + length)});
        // Four bytes each of length, type and CRC surround the data. IHDR has 13 bytes of data, so
        // from 8 the next chunk starts at 8 + 25 = 33.
        at += 12 + length;
    }
    return chunks;
}

// Gives every chunk a right length and CRC, so a file with altered data gets past those checks and
// fails, if it does, on the data itself.
Bytes assemble(const std::vector<Chunk>& chunks) {
    Bytes file = {137, 80, 78, 71, 13, 10, 26, 10};
    for (const Chunk& chunk : chunks) {
        appendBigEndian(file, static_cast<std::uint32_t>(chunk.data.size()));
        const std::size_t typeAt = file.size();
        file.insert(file.end(), chunk.type.begin(), chunk.type.end());
        file.insert(file.end(), chunk.data.begin(), chunk.data.end());
        // A chunk's CRC covers its type and data but not its length, hence the start at typeAt.
        appendBigEndian(file, libdeflate_crc32(0, &file[typeAt], file.size() - typeAt));
    }
    return file;
}

Bytes zlibOf(const Bytes& raw) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    // The bound is the largest size the result can have, so the compression cannot run out of
    // room; the next line trims the buffer to what was written.
    Bytes out(libdeflate_zlib_compress_bound(compressor, raw.size()));
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

// The inflated image data: each row its filter's byte, then the row.
Bytes imageDataOf(const std::vector<Chunk>& chunks, std::size_t size) {
    // However many IDAT chunks there are, their data joined in order is one zlib stream.
    Bytes joined;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT") joined.insert(joined.end(), chunk.data.begin(), chunk.data.end());
    }
    Bytes raw(size);
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    // With a null last argument libdeflate succeeds only if the output fills the buffer exactly,
    // so the check below also proves that `size` was right.
    const libdeflate_result result = libdeflate_zlib_decompress(decompressor, joined.data(), joined.size(),
                                                                raw.data(), raw.size(), nullptr);
    libdeflate_free_decompressor(decompressor);
    EXPECT_EQ(result, LIBDEFLATE_SUCCESS);
    return raw;
}

// The same file with its image data replaced by one IDAT chunk of `compressed`.
std::vector<Chunk> withImageData(std::vector<Chunk> chunks, const Bytes& compressed) {
    std::erase_if(chunks, [](const Chunk& chunk) { return chunk.type == "IDAT"; });
    // The last chunk has to be IEND, as it is in a complete file, for this place to be right.
    chunks.insert(chunks.end() - 1, {"IDAT", compressed});
    return chunks;
}

// The filter bytes a written file's rows start with.
std::set<int> filtersOf(const Bytes& file, const Written& picture) {
    // Holds for pictures without interlacing, whose rows all have the same length and one filter
    // byte each.
    const std::size_t stride = 1 + rowBytesOf(picture);
    const Bytes raw = imageDataOf(chunksOf(file), stride * static_cast<std::size_t>(picture.height));
    std::set<int> filters;
    for (std::size_t at = 0; at < raw.size(); at += stride)
        filters.insert(raw[at]);
    return filters;
}

struct Kind {
    // Becomes part of a test's name, so it can hold only letters, digits and underscores.
    const char* name;
    int colourType;
    int paletteSize;
    int transparent;
};

constexpr Kind kOurKinds[] = {
    {"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 0, 0},
    {"Rgb", PNG_COLOR_TYPE_RGB, 0, 0},
    {"Palette", PNG_COLOR_TYPE_PALETTE, 200, 0},
    {"PaletteWithSomeTransparent", PNG_COLOR_TYPE_PALETTE, 37, 20},
    {"FullPaletteAllTransparent", PNG_COLOR_TYPE_PALETTE, 256, 256},
};

struct Filter {
    const char* name;
    int mask;  // what libpng is told to use
    int value; // the byte it writes, -1 when it chooses row by row
};

constexpr Filter kFilters[] = {
    {"None", PNG_FILTER_NONE, PNG_FILTER_VALUE_NONE},    {"Sub", PNG_FILTER_SUB, PNG_FILTER_VALUE_SUB},
    {"Up", PNG_FILTER_UP, PNG_FILTER_VALUE_UP},          {"Average", PNG_FILTER_AVG, PNG_FILTER_VALUE_AVG},
    {"Paeth", PNG_FILTER_PAETH, PNG_FILTER_VALUE_PAETH}, {"Chosen", PNG_ALL_FILTERS, -1},
};

// What is not set here keeps its default: 8 bits a sample, no interlacing, no colour key and no
// gamma.
Written pictureOf(const Kind& kind, int filters, int width, int height) {
    Written picture;
    picture.colourType = kind.colourType;
    picture.paletteSize = kind.paletteSize;
    picture.transparent = kind.transparent;
    picture.filters = filters;
    picture.width = width;
    picture.height = height;
    return picture;
}

// Five kinds by six filters make 30 tests, each going through eight picture sizes.
class OurKinds : public testing::TestWithParam<std::tuple<Kind, Filter>> {};

TEST_P(OurKinds, DecodeByteForByteAsLibpng) {
    const auto& [kind, filter] = GetParam();
    // A width of 1 leaves Sub, Average and Paeth no pixel to the left, and a height of 1 leaves no
    // row above. All the widths are odd, so no row splits into pairs or larger even groups of
    // pixels.
    for (int width : {1, 3, 17, 1031}) {
        for (int height : {1, 6}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            const Written picture = pictureOf(kind, filter.mask, width, height);
            const Bytes file = writePng(picture);
            // On one row or one column libpng's writer drops the filters that would look past it.
            if (filter.value >= 0 && width > 1 && height > 1) {
                // Makes sure the file really has the filter under test; without this a writer that
                // chose another would let the case pass with nothing proved.
                ASSERT_EQ(filtersOf(file, picture), std::set<int>{filter.value});
            }
            expectAsLibpng(file);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachFilter, OurKinds,
                         testing::Combine(testing::ValuesIn(kOurKinds), testing::ValuesIn(kFilters)),
                         [](const auto& test) {
                             // Joins the two names, as in "RgbaSub".
                             return std::string(std::get<0>(test.param).name) + std::get<1>(test.param).name;
                         });

// Every row a filter of its own, top row included, which libpng's writer never gives.
TEST(PngDecoder, RowsOfMixedFiltersDecodeAsLibpng) {
    for (const Kind& kind : kOurKinds) {
        // Filters undone on samples never filtered make any index: the palette must hold them all.
        if (kind.colourType == PNG_COLOR_TYPE_PALETTE && kind.paletteSize < 256) continue;
        SCOPED_TRACE(kind.name);
        // Written with filter None, so the inflated rows are the plain samples, each behind a byte
        // of 0 that can be overwritten.
        const Written picture = pictureOf(kind, PNG_FILTER_NONE, 29, 11);
        const Bytes plain = writePng(picture);
        const std::size_t stride = 1 + rowBytesOf(picture);
        const std::vector<Chunk> chunks = chunksOf(plain);
        for (int first = 0; first < 5; ++first) {
            // Rows left unfiltered, marked with another filter: a different picture, but
            // one both readers must agree on.
            Bytes raw = imageDataOf(chunks, stride * static_cast<std::size_t>(picture.height));
            // Row r gets filter (first + r) % 5: starting from 3 the rows have 3, 4, 0, 1, 2 and
            // so on. Over the five files each row, the top one included, meets all five filters.
            for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row)
                raw[row * stride] = static_cast<std::uint8_t>((static_cast<std::size_t>(first) + row) % 5);
            expectAsLibpng(assemble(withImageData(chunks, zlibOf(raw))));
        }
    }
}

// The stream cut at any byte, empty chunks among the pieces: libpng's writer splits it
// only at its buffer's size.
TEST(PngDecoder, ImageDataSplitOverManyChunksDecodesAsLibpng) {
    for (const Kind& kind : kOurKinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<Chunk> chunks = chunksOf(writePng(pictureOf(kind, PNG_ALL_FILTERS, 61, 23)));
        Bytes stream;
        for (const Chunk& chunk : chunks) {
            if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
        }
        std::vector<Chunk> split = chunks;
        std::erase_if(split, [](const Chunk& chunk) { return chunk.type == "IDAT"; });
        // The first piece is one byte and an empty one follows, so even the two-byte zlib header
        // is spread over three chunks.
        constexpr std::size_t kPieces[] = {1, 0, 7, 300, 2};
        // k counts pieces apart from `at`, because the empty piece does not move `at` and the loop
        // must still go on to the next size.
        for (std::size_t at = 0, k = 0; at < stream.size(); ++k) {
            const std::size_t piece = std::min(kPieces[k % std::size(kPieces)], stream.size() - at);
            const auto from = stream.begin() + static_cast<std::ptrdiff_t>(at);
            split.insert(split.end() - 1, {"IDAT", Bytes(from, from + static_cast<std::ptrdiff_t>(piece))});
            at += piece;
        }
        // Guards the test itself: a stream too short to be cut into many pieces would prove
        // little.
        ASSERT_GT(split.size(), 10u);
        expectAsLibpng(assemble(split));
    }
}

// Kinds libpng reads for us, its colour handling included; each is compared with what
// libpng's simplified API gives for it.
TEST(PngDecoder, OtherKindsStillDecodeThroughLibpng) {
    struct Case {
        const char* name;
        Written picture;
    };
    std::vector<Case> cases;
    // Starts each case from the default picture, 17 by 6 in 8-bit RGBA, so a case states only what
    // differs.
    auto add = [&](const char* name, auto change) {
        Written picture;
        change(picture);
        cases.push_back({name, picture});
    };
    add("grey", [](Written& p) { p.colourType = PNG_COLOR_TYPE_GRAY; });
    add("grey and alpha", [](Written& p) { p.colourType = PNG_COLOR_TYPE_GRAY_ALPHA; });
    add("16-bit RGBA", [](Written& p) { p.bitDepth = 16; });
    add("16-bit RGB", [](Written& p) {
        p.colourType = PNG_COLOR_TYPE_RGB;
        p.bitDepth = 16;
    });
    add("interlaced RGBA", [](Written& p) { p.interlaced = true; });
    add("interlaced palette", [](Written& p) {
        p.colourType = PNG_COLOR_TYPE_PALETTE;
        p.paletteSize = 40;
        p.interlaced = true;
    });
    add("4-bit palette", [](Written& p) {
        p.colourType = PNG_COLOR_TYPE_PALETTE;
        p.bitDepth = 4;
        // The most that 4-bit indexes can reach.
        p.paletteSize = 16;
        p.transparent = 5;
    });
    add("RGB with a transparent colour", [](Written& p) {
        p.colourType = PNG_COLOR_TYPE_RGB;
        p.colourKey = true;
    });
    // A gamma of 1.0 marks the samples as linear, so libpng has to convert them for its sRGB
    // output.
    add("RGBA with a gamma", [](Written& p) { p.gamma = 1.0; });
    add("palette with a gamma", [](Written& p) {
        p.colourType = PNG_COLOR_TYPE_PALETTE;
        p.paletteSize = 40;
        p.gamma = 1.0;
    });
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        expectAsLibpng(writePng(each.picture));
    }

    // The gamma changes the colours: only libpng's reading makes these bytes.
    Written gamma;
    // Same samples as `plain` below, with only the gAMA chunk added. The loop above has already
    // compared this picture with libpng's, so a difference here comes from the gamma.
    gamma.gamma = 1.0;
    const Decoded ours = ourPixels(writePng(gamma), PixelOrder::RGBA, 0);
    Written plain;
    EXPECT_NE(ours.pixels, ourPixels(writePng(plain), PixelOrder::RGBA, 0).pixels);
}

// A bad CRC on a chunk a reader may skip is an error to our reader and a warning to
// libpng, which shows which of them took each kind.
TEST(PngDecoder, OurReaderRefusesEveryBadCrcLibpngOnlyThoseOfCriticalChunks) {
    auto withBadNote = [](const Written& picture) {
        std::vector<Chunk> chunks = chunksOf(writePng(picture));
        // Goes straight after IHDR, and assemble gives it a right CRC, which is then spoiled in
        // the finished bytes.
        chunks.insert(chunks.begin() + 1, {"tEXt", {'n', 'o', 't', 'e', 0, 'h', 'i'}});
        Bytes file = assemble(chunks);
        // 8 bytes of signature, 25 of IHDR, 8 of the note's length and type and 7 of its data lead
        // to the first CRC byte, at 48.
        file[8 + 25 + 8 + 7] ^= 1; // the note's CRC, after the signature and IHDR
        return file;
    };
    for (const Kind& kind : kOurKinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(ourPixels(withBadNote(pictureOf(kind, PNG_FILTER_SUB, 17, 6)), PixelOrder::RGBA, 0).error,
                  "its tEXt chunk fails its CRC check");
    }
    Written grey;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    Written interlaced;
    interlaced.interlaced = true;
    // One bad note in pictures of two kinds left to libpng: they must still give pixels, with no
    // error.
    for (const Written& picture : {grey, interlaced}) {
        const Decoded ours = ourPixels(withBadNote(picture), PixelOrder::RGBA, 0);
        EXPECT_EQ(ours.error, "");
        EXPECT_FALSE(ours.pixels.empty());
    }
}

// A file made into another by `damage`, with what its error must say.
struct Damage {
    const char* name;
    Bytes file;
    std::string says; // a part of the error; empty where libpng's own words are kept
};

// Two sorts of damage: `flipped` and `cut` work on finished bytes and leave CRCs stale, while
// `rebuilt` and `withRaw` make new CRCs, so that the fault lies deeper than the chunk checks.
std::vector<Damage> damagedFiles() {
    const Written rgba;
    const Bytes good = writePng(rgba);
    const std::vector<Chunk> chunks = chunksOf(good);
    // 69 bytes, a filter byte and 17 RGBA pixels, so the six rows inflate to 414.
    const std::size_t stride = 1 + rowBytesOf(rgba);
    const Bytes raw = imageDataOf(chunks, stride * static_cast<std::size_t>(rgba.height));
    auto rebuilt = [&](auto change) {
        std::vector<Chunk> changed = chunks;
        change(changed);
        return assemble(changed);
    };
    auto withRaw = [&](Bytes changed) { return assemble(withImageData(chunks, zlibOf(changed))); };
    auto flipped = [&](std::size_t at) {
        Bytes file = good;
        file[at] ^= 0x40;
        return file;
    };
    auto cut = [&](std::size_t size) {
        return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    };

    std::vector<Damage> cases;
    cases.push_back({"empty", {}, ""});
    cases.push_back({"not a PNG",
                     {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                     ""});
    // Ends straight after the width: 8 bytes of signature, 8 of length and type, 4 of width.
    cases.push_back({"cut inside the header", cut(20), ""});
    // Keeps the IDAT chunk's length and type and the first 32 bytes of its data.
    cases.push_back({"cut inside the image data", cut(8 + 25 + 40), "ends inside its IDAT chunk"});
    auto withImageLength = [&](std::uint32_t length) {
        Bytes file = good;
        // The IDAT chunk follows IHDR at 33 and begins with its length, highest byte first.
        for (int i = 0; i < 4; ++i)
            file[8 + 25 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
        return file;
    };
    cases.push_back({"a length past the file", withImageLength(0x7fffffff), "ends inside its IDAT chunk"});
    // Adding the 12 bytes around the data would wrap to 11 in 32 bits, so this length tells a
    // check that wraps from one that does not.
    cases.push_back({"the largest length", withImageLength(0xffffffff), "ends inside its IDAT chunk"});
    cases.push_back({"cut before IEND", cut(good.size() - 12), "ends before its IEND chunk"});
    cases.push_back({"cut inside IEND", cut(good.size() - 1), "ends before its IEND chunk"});
    // The first CRC byte of IHDR: 8 for the signature, 8 for length and type, 13 for the data.
    cases.push_back({"bad header CRC", flipped(8 + 21), "its IHDR chunk fails its CRC check"});
    cases.push_back({"bad image data CRC", flipped(8 + 25 + 20), "its IDAT chunk fails its CRC check"});
    cases.push_back({"bad IEND CRC", flipped(good.size() - 2), "its IEND chunk fails its CRC check"});
    const Bytes stream = zlibOf(raw);
    const auto half = stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2);
    std::vector<Chunk> split = withImageData(chunks, Bytes(stream.begin(), half));
    // PNG wants its IDAT chunks in one unbroken run. Each chunk here is sound and the joined
    // stream is whole, so only their order is wrong.
    split.insert(split.end() - 1,
                 {{"tEXt", {'n', 'o', 't', 'e', 0, 'h', 'i'}}, {"IDAT", Bytes(half, stream.end())}});
    cases.push_back({"image data split by another chunk", assemble(split), ""});
    cases.push_back({"no header", rebuilt([](auto& c) { c.erase(c.begin()); }), ""});
    cases.push_back({"no image data",
                     rebuilt([](auto& c) { std::erase_if(c, [](auto& k) { return k.type == "IDAT"; }); }),
                     "it has no image data"});
    cases.push_back({"a row short",
                     withRaw(Bytes(raw.begin(), raw.end() - static_cast<std::ptrdiff_t>(stride))),
                     "shorter than its rows"});
    cases.push_back({"a byte short", withRaw(Bytes(raw.begin(), raw.end() - 1)), "shorter than its rows"});
    // The extra row is a copy of the first, with a known filter, leaving the length as the one
    // fault.
    Bytes longer = raw;
    longer.insert(longer.end(), raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(stride));
    cases.push_back({"a row too many", withRaw(longer), "longer than its rows"});
    // A zlib stream ends with its Adler-32 checksum, so the rows inflate as before and only the
    // final check can fail. The IDAT chunk's own CRC is made to match.
    Bytes badChecksum = zlibOf(raw);
    badChecksum.back() ^= 1;
    cases.push_back(
        {"bad stream checksum", assemble(withImageData(chunks, badChecksum)), "does not inflate"});
    // Unlike the file without image data, this one has IDAT chunks, but their joined stream is
    // empty, and the error differs accordingly.
    std::vector<Chunk> empties = withImageData(chunks, {});
    empties.insert(empties.end() - 1, {"IDAT", {}});
    cases.push_back({"image data of empty chunks", assemble(empties), "does not inflate"});
    // A first byte of 0xff names compression method 15, where zlib streams have 8.
    cases.push_back({"not a stream", assemble(withImageData(chunks, Bytes(300, 0xff))), "does not inflate"});
    Bytes badFilter = raw;
    // The filter byte of row 2, counted from 0. PNG defines filters 0 to 4, so 5 is the first
    // unknown one.
    badFilter[2 * stride] = 5;
    cases.push_back({"unknown filter", withRaw(badFilter), "its row 2 has an unknown filter (5)"});
    // Would read as -1 in a signed byte; the error has to say 255.
    badFilter[2 * stride] = 255;
    cases.push_back({"filter 255", withRaw(badFilter), "its row 2 has an unknown filter (255)"});

    Written palette;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    palette.paletteSize = 4;
    palette.width = 9;
    const std::vector<Chunk> paletteChunks = chunksOf(writePng(palette));
    Bytes indexes = imageDataOf(paletteChunks, 10 * static_cast<std::size_t>(palette.height));
    // The last pixel of row 3: rows are 10 bytes, a filter byte and nine indexes. The rows are Sub
    // filtered, so the stored 4 is added to the index on its left, which is 0 to 3. The result is
    // 4 to 7, past the four colours whatever the neighbour is.
    indexes[3 * 10 + 9] = 4;
    cases.push_back({"a colour past the palette", assemble(withImageData(paletteChunks, zlibOf(indexes))),
                     "its row 3 has a colour index beyond its palette (4 colours)"});
    return cases;
}

TEST(PngDecoder, DamagedFilesGiveAnErrorNeverPixels) {
    for (const Damage& damage : damagedFiles()) {
        SCOPED_TRACE(damage.name);
        // A copy of its exact size: a read past the file is a read past the allocation.
        const Bytes file(damage.file.begin(), damage.file.end());
        for (PixelOrder order : {PixelOrder::RGBA, PixelOrder::BGRA}) {
            const Decoded ours = ourPixels(file, order, 0);
            EXPECT_TRUE(ours.pixels.empty());
            EXPECT_NE(ours.error, "");
            // An empty `says` is found in any string, so for those cases the line above, that
            // there is some error, is the real check.
            EXPECT_NE(ours.error.find(damage.says), std::string::npos) << ours.error;
        }
    }
}

// Checked on the header, before the walk through the chunks and before any memory,
// with the same words whichever reader would have taken the picture.
TEST(PngDecoder, APictureLargerThanTheLargestTextureIsRefusedFromItsHeader) {
    // The right amount for the grey picture 1 pixel wide: 8193 rows of a filter byte and a sample.
    // For the others it does not fit, but a refusal from the header comes before that can matter.
    const Bytes imageData = zlibOf(Bytes(8193 * 2, 0));
    for (const int colourType : {PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_GRAY}) {
        // Each picture is one pixel over on one side and 1 on the other, so it is the side that
        // must be refused, not the pixel count.
        for (const auto& [width, height] : {std::pair{8193u, 1u}, std::pair{1u, 8193u}}) {
            Bytes header;
            appendBigEndian(header, width);
            appendBigEndian(header, height);
            // Bit depth and colour type, then 0 for compression, filter method and interlacing.
            header.insert(header.end(), {8, static_cast<std::uint8_t>(colourType), 0, 0, 0});
            const Bytes file = assemble({{"IHDR", header}, {"IDAT", imageData}, {"IEND", {}}});
            eng::PngDecoder decoder(file.data(), file.size());
            EXPECT_EQ(decoder.width(), 0);
            EXPECT_EQ(decoder.error(), "it declares " + std::to_string(width) + "x" + std::to_string(height) +
                                           " pixels, more than the largest texture (8192 a side)");
        }
    }
}

// Sheets decode side by side on worker threads, each thread's memory kept for its next
// picture, larger or smaller.
TEST(PngDecoder, PicturesDecodeSideBySideOnThreads) {
    std::vector<Bytes> files;
    std::vector<Bytes> expected;
    for (int i = 0; i < 6; ++i) {
        const Kind& kind = kOurKinds[static_cast<std::size_t>(i) % std::size(kOurKinds)];
        // Widths go from 40 to 790 and heights through 30, 50 and 70, so a thread going round the
        // list meets both growing and shrinking pictures.
        files.push_back(writePng(pictureOf(kind, PNG_ALL_FILTERS, 40 + 150 * i, 30 + 20 * (i % 3))));
        expected.push_back(libpngPixels(files.back(), PixelOrder::BGRA, 0).pixels);
    }
    // One string for each worker, which writes to no other, so no lock is needed.
    std::vector<std::string> failures(files.size());
    {
        // The inner scope ends by destroying the jthreads, which joins them, so the failures are
        // read only after all the workers are done.
        std::vector<std::jthread> workers;
        for (std::size_t worker = 0; worker < files.size(); ++worker) {
            // `worker` is copied because the loop changes it while the threads run; the rest
            // outlives them and is taken by reference.
            workers.emplace_back([&, worker] {
                for (std::size_t turn = 0; turn < 3 * files.size(); ++turn) {
                    // Each worker starts on a picture of its own and goes round the list three
                    // times: worker 4 takes 4, 5, 0, 1 and so on.
                    const std::size_t k = (worker + turn) % files.size();
                    const Decoded ours = ourPixels(files[k], PixelOrder::BGRA, 0);
                    if (ours.pixels != expected[k])
                        failures[worker] = "picture " + std::to_string(k) + " " + ours.error;
                }
            });
        }
    }
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
}

// Every picture of the baked content, in the byte order the software renderer asks for.
TEST(PngDecoder, TheBakedContentDecodesAsLibpngDecodesIt) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TEST_RESOURCES)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = testing_support::readFile(entry.path().string());
        const Bytes file(text.begin(), text.end());
        const Decoded ours = ourPixels(file, PixelOrder::BGRA, 0);
        ASSERT_EQ(ours.error, "");
        // Were libpng to fail on a picture, its pixels would be empty and this would fail too, so
        // its error needs no check of its own.
        EXPECT_TRUE(ours.pixels == libpngPixels(file, PixelOrder::BGRA, 0).pixels);
        ++pictures;
    }
    // A resource folder without pictures would otherwise pass with nothing compared.
    EXPECT_GT(pictures, 0);
}

} // namespace
