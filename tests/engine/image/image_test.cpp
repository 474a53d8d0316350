/*
 * Checks that an Image comes back unchanged from PNG bytes and that bad bytes, sizes and positions
 * throw their own errors.
 */
#include "engine/core/errors.h"
#include "engine/image/image.h"

#include <gtest/gtest.h>

namespace Kovalt {
namespace {

TEST(Image, SurvivesAPngWithItsRowOrderAndStraightAlpha) {
    Image image(3, 2, {10, 20, 30});
    // At alpha 1 of 255, storing premultiplied colour would round 200, 100, 50 away, so equality
    // proves straight alpha.
    image.At(2, 0) = {200, 100, 50, 1};

    const Image decoded = Image::Decode(image.EncodePng());

    EXPECT_EQ(decoded, image);
    EXPECT_EQ(decoded.Pixels()[2], Color32(200, 100, 50, 1));
}

TEST(Image, RefusesBytesThatAreNoWholePicture) {
    const std::string png = Image(16, 16, Color::white).EncodePng();
    for (const std::string& bad : {std::string(), std::string("text"), png.substr(0, 50)})
        EXPECT_THROW(Image::Decode(bad), FormatError) << bad.size() << " bytes";
}

TEST(Image, RefusesImpossibleSizesAndPixels) {
    EXPECT_THROW(Image(-1, 2), ArgumentError);
    // An empty picture may exist; only encoding it fails.
    EXPECT_THROW(Image(0, 2).EncodePng(), InvalidOperationError);
    EXPECT_THROW(Image(3, 2).At(3, 0), OutOfRangeError);
    EXPECT_THROW(Image(3, 2).At(0, -1), OutOfRangeError);
}

} // namespace
} // namespace Kovalt
