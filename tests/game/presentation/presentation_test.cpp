/*
 * Registers the game's classes and adds one generated picture with the yaml that cuts its six
 * sprites. Nothing is launched here, so a derived fixture can still add files of its own before it
 * calls Launch.
 */
#include "presentation_test.h"

#include "engine/assets/asset_library.h"
#include "tests/support/pictures.h"

namespace KMatchThree::PresentationTesting {

PresentationTest::PresentationTest() {
    RegisterGame();
    AddFile("atlases/present.png", PictureOf({"RGBCWY"}, 4).EncodePng());
    std::string sprites;
    // Index 2, for example, writes sprite C with rect [8, 0, 4, 4].
    for (int index = 0; index < 6; ++index)
        sprites += fmt::format("  {}: {{texture: Page, rect: [{}, 0, 4, 4]}}\n",
                               static_cast<char>('A' + index), index * 4);
    AddFile("atlases/present.yaml",
            "textures:\n  Page: {file: atlases/present.png}\nsprites:\n" + sprites);
}

std::shared_ptr<const Sprite> PresentationTest::SpriteNamed(std::string_view name) {
    return AssetLibrary::Instance().Find<Sprite>(name);
}

std::string PresentationTest::NameOf(const std::shared_ptr<const Sprite>& sprite) {
    return sprite ? sprite->name : "-";
}

} // namespace KMatchThree::PresentationTesting
