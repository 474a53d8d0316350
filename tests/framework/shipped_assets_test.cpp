/*
 * Loads the whole shipped package and then decodes its textures, so a broken asset shows up here
 * by name.
 */
#include "engine/assets/asset_library.h"
#include "engine/drawing/texture.h"
#include "tests/support/framework_test.h"

namespace Kovalt {
namespace {

class ShippedAssets : public FrameworkTest {
protected:
    ShippedAssets() : FrameworkTest({.packagedFolder = ShippedPackage()}) {}
};

TEST_F(ShippedAssets, AllLoadWithoutAnError) {
    AssetLibrary& library = AssetLibrary::Instance();
    library.OpenPackage();
    library.LoadAll();
    ASSERT_EQ(TakeErrors(), std::vector<std::string>());

    // Loading reads only the header of a picture.
    const std::vector<std::string> textures = library.Names<Texture>();
    // An empty list would let the loop below pass without decoding anything.
    EXPECT_FALSE(textures.empty());
    for (const std::string& name : textures)
        EXPECT_NO_THROW(library.Find<Texture>(name)->Decode()) << name;
}

} // namespace
} // namespace Kovalt
