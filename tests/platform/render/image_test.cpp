#include "platform/render/image.h"

#include "support/log_guard.h"

#include <gtest/gtest.h>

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
    Color bottom = decoded->GetPixel(4, 2);
    Color top = decoded->GetPixel(4, 13);
    EXPECT_NEAR(bottom.r, 0.8f, 0.05f);
    EXPECT_NEAR(top.b, 0.9f, 0.05f);
    EXPECT_EQ(top.a, 1.0f);
}

TEST(Image, TransparentPixelsWriteToJpegAsOverBlack) {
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
    EXPECT_NEAR(image.GetPixel(1, 0).g, 0.214f, 0.005f);
    EXPECT_NEAR(image.GetPixel(1, 0).a, 0.5f, 0.005f);
    EXPECT_EQ(image.GetPixel(2, 0).b, 1.0f);
}

TEST(Image, CheckingFindsWhatDecodingFindsAndGivesTheSize) {
    Testing::LogGuard log;
    std::vector<uint8_t> png = Quadrants().EncodePng();
    std::vector<uint8_t> jpeg = Image(24, 16, Color(0.2f, 0.4f, 0.6f, 1.0f)).EncodeJpeg();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool whole;
    };
    const Case cases[] = {
        {"a PNG", png, true},
        {"half a PNG", {png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2)}, false},
        {"a JPEG", jpeg, true},
        {"half a JPEG", {jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(jpeg.size() / 2)}, false},
        {"text", {'h', 'e', 'l', 'l', 'o'}, false},
    };
    for (const Case& test : cases) {
        std::string checkError;
        std::string decodeError;
        std::optional<Vector2Int> size = Image::Check(test.bytes, &checkError);
        std::optional<Image> decoded = Image::Decode(test.bytes, &decodeError);
        EXPECT_EQ(size.has_value(), test.whole) << test.what << ": " << checkError;
        EXPECT_EQ(decoded.has_value(), test.whole) << test.what << ": " << decodeError;
        if (size && decoded) {
            EXPECT_EQ(*size, decoded->Size()) << test.what;
        } else {
            EXPECT_FALSE(checkError.empty()) << test.what;
        }
    }
}

TEST(Image, BandsPutTogetherGiveTheWholePicture) {
    Testing::LogGuard log;
    // Every row its own colour, so a band out of place or turned over shows.
    Image original(3, 150);
    for (int y = 0; y < original.Height(); ++y) {
        for (int x = 0; x < original.Width(); ++x) {
            original.SetPixel(x, y,
                              Color(static_cast<float>(y) / 255.0f, static_cast<float>(x) / 255.0f, 0, 1));
        }
    }
    std::vector<uint8_t> png = original.EncodePng();
    Image assembled(3, 150);
    std::vector<int> starts;
    auto place = [&](int y, const Image& band) {
        starts.push_back(y);
        for (int row = 0; row < band.Height(); ++row) {
            for (int x = 0; x < band.Width(); ++x) {
                assembled.SetPixel(x, y + row, band.GetPixel(x, row));
            }
        }
    };
    ASSERT_TRUE(Image::DecodeInBands(png, 64, place));
    EXPECT_EQ(starts, (std::vector<int>{86, 22, 0})) << "the file's top rows first";
    EXPECT_TRUE(std::equal(assembled.Pixels().begin(), assembled.Pixels().end(), original.Pixels().begin()));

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
