/*
 * Builds small pictures, encodes them to bytes, decodes them whole or in bands, and compares the
 * result with what went in. Row 0 is the bottom row of an Image, while a file gives its top rows
 * first, so several pictures differ from row to row. PNG must come back exact, JPEG only close.
 * Bad input is made by cutting or changing good PNG bytes or passing plain text. An error expected
 * in the log is named to the LogGuard before the call that writes it.
 */
#include "platform/render/image.h"

#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace Platform;

namespace {

// Four distinct quadrants, so that any turn or flip of the rows shows.
Image Quadrants() {
    Image image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.SetPixel(
                x, y, Color(x < 2 ? 1.0f : 0.0f, y < 2 ? 1.0f : 0.0f, 0.5f, x < 2 && y < 2 ? 0.5f : 1.0f));
        }
    }
    return image;
}

} // namespace

TEST(Image, PngRoundTripKeepsEveryPixelAndTheBottomRowFirst) {
    Testing::LogGuard log;
    Image original = Quadrants();
    std::optional<Image> decoded = Image::Decode(original.EncodePng());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Size(), original.Size());
    EXPECT_TRUE(std::equal(decoded->Pixels().begin(), decoded->Pixels().end(), original.Pixels().begin()));
    // A channel is kept in 8 bits: 0.5 × 255 = 127.5 is stored as 128, so 128 / 255 comes back,
    // not 0.5.
    EXPECT_EQ(decoded->GetPixel(0, 0), Color(1, 1, 128 / 255.0f, 128 / 255.0f)) << "bottom left";
    EXPECT_EQ(decoded->GetPixel(3, 3), Color(0, 0, 128 / 255.0f, 1)) << "top right";
}

TEST(Image, JpegEncodesAndDecodesCloseToTheOriginal) {
    Testing::LogGuard log;
    Image original(16, 16, Color(0.8f, 0.2f, 0.1f, 1.0f));
    for (int x = 0; x < 16; ++x) {
        for (int y = 8; y < 16; ++y) {
            original.SetPixel(x, y, Color(0.1f, 0.3f, 0.9f, 1.0f));
        }
    }
    std::vector<uint8_t> bytes = original.EncodeJpeg(95);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xff);
    EXPECT_EQ(bytes[1], 0xd8);
    std::optional<Image> decoded = Image::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Size(), original.Size());
    // Read well inside each half, away from the colour edge at row 8, where JPEG's losses are
    // largest.
    Color bottom = decoded->GetPixel(4, 2);
    Color top = decoded->GetPixel(4, 13);
    EXPECT_NEAR(bottom.r, 0.8f, 0.05f);
    EXPECT_NEAR(top.b, 0.9f, 0.05f);
    // JPEG carries no alpha, so decoding has to fill it in as opaque.
    EXPECT_EQ(top.a, 1.0f);
}

TEST(Image, TransparentPixelsWriteToJpegAsOverBlack) {
    // White at alpha 0 tells the two outcomes apart: dropping the alpha would write 1, laying it
    // over black writes 1 × 0 = 0.
    Image clear(8, 8, Color(1, 1, 1, 0));
    std::optional<Image> decoded = Image::Decode(clear.EncodeJpeg());
    ASSERT_TRUE(decoded);
    EXPECT_LT(decoded->GetPixel(4, 4).r, 0.05f);
}

TEST(Image, SamplingClampsAtTheEdgesAndBlendsBetweenTexels) {
    Image image(2, 1);
    image.SetPixel(0, 0, Color(0, 0, 0, 1));
    image.SetPixel(1, 0, Color(1, 1, 1, 1));
    EXPECT_EQ(image.GetPixel(-5, 9), Color(0, 0, 0, 1));
    // Texel centres lie at half pixels: 0.5 × 2 - 0.5 = 0.5 is midway between the two texels, 0.25
    // × 2 - 0.5 = 0 is the first, and 2 × 2 - 0.5 = 3.5 is held at the last.
    EXPECT_NEAR(image.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
    EXPECT_NEAR(image.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-3f) << "a texel centre gives that texel";
    EXPECT_NEAR(image.GetPixelBilinear(2.0f, 0.5f).r, 1.0f, 1e-3f);
    image.SetPixel(0, 0, Color(2, -1, 0.5f, 1));
    EXPECT_EQ(image.GetPixel(0, 0), Color(1, 0, 128 / 255.0f, 1)) << "stored pixels are clamped";
}

TEST(Image, ConvertingToLinearDarkensMidTonesAndKeepsEndsAndAlpha) {
    Image image(3, 1);
    image.SetPixel(0, 0, {0.0f, 0.0f, 0.0f, 0.25f});
    image.SetPixel(1, 0, {0.5f, 0.5f, 0.5f, 0.5f});
    image.SetPixel(2, 0, {1.0f, 1.0f, 1.0f, 1.0f});
    image.ConvertToLinear();
    EXPECT_EQ(image.GetPixel(0, 0).r, 0.0f);
    // The sRGB curve takes 0.5 to about 0.214. The tolerance leaves room for 8-bit rounding before
    // and after, and alpha is not put through the curve.
    EXPECT_NEAR(image.GetPixel(1, 0).g, 0.214f, 0.005f);
    EXPECT_NEAR(image.GetPixel(1, 0).a, 0.5f, 0.005f);
    EXPECT_EQ(image.GetPixel(2, 0).b, 1.0f);
}

TEST(Image, BandsPutTogetherGiveTheWholePicture) {
    Testing::LogGuard log;
    // Every row its own colour, so a band out of place or turned over shows.
    Image original(3, 150);
    for (int y = 0; y < original.Height(); ++y) {
        for (int x = 0; x < original.Width(); ++x) {
            // Whole steps of 1 / 255 survive storage exactly, and row 149 still fits, so the
            // comparison can ask for equality.
            original.SetPixel(x, y,
                              Color(static_cast<float>(y) / 255.0f, static_cast<float>(x) / 255.0f, 0, 1));
        }
    }
    std::vector<uint8_t> png = original.EncodePng();
    Image assembled(3, 150);
    std::vector<int> starts;
    // The y given is where the band's own row 0, its bottom one, belongs in the whole picture.
    auto place = [&](int y, const Image& band) {
        starts.push_back(y);
        for (int row = 0; row < band.Height(); ++row) {
            for (int x = 0; x < band.Width(); ++x) {
                assembled.SetPixel(x, y + row, band.GetPixel(x, row));
            }
        }
    };
    ASSERT_TRUE(Image::DecodeInBands(png, 64, place));
    // 150 rows in bands of 64 from the top: rows 86 to 149, then 22 to 85, then the 22 left over
    // at 0.
    EXPECT_EQ(starts, (std::vector<int>{86, 22, 0})) << "the file's top rows first";
    EXPECT_TRUE(std::equal(assembled.Pixels().begin(), assembled.Pixels().end(), original.Pixels().begin()));

    // Only the top 100 rows, asked for: the last band is cut short, and the rest is never read.
    starts.clear();
    assembled = Image(3, 150);
    ASSERT_TRUE(Image::DecodeInBands(png, 64, place, nullptr, 100));
    // 100 rows are a band of 64 from row 86 and one of 36 from row 50.
    EXPECT_EQ(starts, (std::vector<int>{86, 50}));
    const size_t stride = 3 * 4;
    // Rows below 50 are skipped at 12 bytes each; row 49 must still be clear as constructed.
    EXPECT_TRUE(std::equal(assembled.Pixels().begin() + 50 * stride, assembled.Pixels().end(),
                           original.Pixels().begin() + 50 * stride));
    EXPECT_EQ(assembled.GetPixel(1, 49), Color::Clear());

    std::string error;
    png.resize(png.size() / 2);
    EXPECT_FALSE(Image::DecodeInBands(
        png, 64, [](int, const Image&) {}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Image, DamagedOrMissingPicturesLogTheirPathAndStandIn) {
    Testing::LogGuard log;
    std::vector<uint8_t> png = Quadrants().EncodePng();
    png.resize(png.size() / 2);
    log.Expect(LogLevel::Error, "pictures/cut.png");
    Image cut = Image::DecodeOrStandIn(png, "pictures/cut.png");
    EXPECT_EQ(cut.Size(), Vector2Int(1, 1));
    EXPECT_EQ(cut.GetPixel(0, 0), Color(1, 0, 1, 1));

    const uint8_t text[] = {'h', 'e', 'l', 'l', 'o'};
    std::string error;
    EXPECT_FALSE(Image::Decode(text, &error));
    EXPECT_FALSE(error.empty());

    std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-picture.png";
    log.Expect(LogLevel::Error, missing.string());
    EXPECT_EQ(Image::Load(missing).Size(), Vector2Int(1, 1));
}

TEST(Image, CheckingFindsDamageByTheHeaderAndChecksumsAlone) {
    Image picture(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            picture.SetPixel(x, y,
                             Color(static_cast<float>(x) / 40.0f, static_cast<float>(y) / 30.0f, 0.5f, 1));
        }
    }
    std::vector<uint8_t> png = picture.EncodePng();
    // Finds the first place a chunk's type name stands. In a PNG the chunk's 4-byte length lies
    // just before it and its data just after, which the offsets in the cases count on.
    auto chunk = [&](std::string_view type) {
        auto found = std::search(png.begin(), png.end(), type.begin(), type.end());
        return static_cast<size_t>(found - png.begin());
    };
    auto changed = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = png;
        bytes[at] = value;
        return bytes;
    };
    auto cut = [&](size_t size) {
        return std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(size));
    };
    // An empty error means the bytes must pass; otherwise it is a part of the message Check must
    // give.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Offsets count from the type name. IDAT + 12 is 8 bytes into the data. IHDR + 7 is the last
    // byte of the big-endian width, turning 40 into 41. IEND - 4 is where the end chunk's length
    // starts, so the cut drops that chunk whole. Eight bytes are the PNG signature and nothing
    // more.
    const std::vector<Case> cases = {
        {"whole", png, ""},
        {"a flipped bit in the pixels", changed(chunk("IDAT") + 12, png[chunk("IDAT") + 12] ^ 0x10),
         "the IDAT chunk fails its checksum"},
        {"a wrong width", changed(chunk("IHDR") + 7, 41), "the IHDR chunk fails its checksum"},
        {"cut in the pixels", cut(chunk("IDAT") + 20), "runs past the end"},
        // Decoding stops at the last pixel, but a file without its end marker is cut short all the same.
        {"cut before the end marker", cut(chunk("IEND") - 4), "ends before its end marker"},
        {"the signature alone", cut(8), "ends before its end marker"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither PNG nor JPEG"},
        {"nothing", {}, "neither PNG nor JPEG"},
        {"a JPEG", picture.EncodeJpeg(), ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::string error;
        std::optional<Vector2Int> size = Image::Check(test.bytes, &error);
        if (*test.error == '\0') {
            EXPECT_EQ(size, Vector2Int(40, 30));
            EXPECT_TRUE(Image::Decode(test.bytes)) << "what passes decodes";
        } else {
            EXPECT_FALSE(size);
            EXPECT_NE(error.find(test.error), std::string::npos) << error;
        }
    }
}
