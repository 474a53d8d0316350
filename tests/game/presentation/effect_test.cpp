/*
 * Checks the life of an effect from Emit to its return to the pool, without drawing. Emit takes a
 * body by name, the body's components decide which logic providers run, and the callbacks passed
 * along carry the records that those providers read, such as a colour or a list of lines. The
 * effect lives until its providers have ended; then its body can serve the next effect of that
 * name, so tests of reuse let the first effect die before they emit again. Effects declares the
 * clips, bodies and sound, and the two fixtures derived from it test the board's own effects and
 * line explosions.
 */
#include "../board/board_fixture.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/drawing/sprite.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object_template.h"
#include "engine/text/world_label.h"
#include "framework/animation/content_animator.h"
#include "framework/behaviours/object_tag.h"
#include "framework/bodies/asset_manager.h"
#include "framework/routines/coroutine_extensions.h"
#include "game/board/item_color_palette.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_body.h"
#include "game/presentation/effect_providers.h"
#include "game/presentation/line_explosion.h"
#include "game/presentation/set_sprite_repaint.h"
#include "game/presentation/slot_highlighter.h"
#include "game/presentation/slot_renderer.h"

namespace KMatchThree {
namespace {

using namespace BoardTesting;
using testing::ElementsAre;
using testing::HasSubstr;

// A power of two, so sums of frames are exact in binary: 0.25 s is 8 frames without rounding.
constexpr float frame = 1.f / 32;

// The clip lasts 0.25 s, which is the time that the tests below expect of a body that plays it.
constexpr auto clips = R"(
Pop: {tracks: {.: {position.x: {0: 0, 0.25: 1}}}})";

// The bodies differ in just what the tests need: Idle has a clip but none called Start, Late is an
// inactive particle system, and NoEffect lacks an EffectBody. Everything has a component for each
// kind of provider that its test lists.
constexpr auto bodies = R"(
Plain: {EffectBody: {}}
Beep: {EffectBody: {}, ContentSound: {clips: {Start: Pop}}}
Popping: {EffectBody: {}, ContentAnimator: {clips: {Start: Pop}}}
Idle: {EffectBody: {}, ContentAnimator: {clips: {Awake: Pop}}}
Sparks:
  EffectBody: {}
  children:
    Burst: {ParticleSystem: {playOnEnable: false, burst: 4, life: 0.2}}
    Late: {active: false, ParticleSystem: {playOnEnable: false, burst: 2, life: 0.4}}
Painted:
  EffectBody: {}
  children:
    Tint: {SpriteRenderer: {}, SpriteColorRepaint: {}}
    Face: {SpriteRenderer: {}, SetSpriteRepaint: {}}
Everything:
  EffectBody: {}
  ContentAnimator: {clips: {Start: Pop}}
  ContentSound: {}
  SlotHighlighterEffectTag: {}
  children:
    Flash: {SlotRenderer: {}, RepaintTargetRepaint: {}}
    Burst: {ParticleSystem: {playOnEnable: false}}
    Tint: {SpriteRenderer: {}, SpriteColorRepaint: {}}
Flash:
  EffectBody: {}
  SlotHighlighterEffectTag: {}
  children:
    Mesh: {SlotRenderer: {fromSlotCenter: true}, RepaintTargetRepaint: {}}
Score:
  EffectBody: {}
  ContentAnimator: {clips: {Start: Pop}}
  children:
    Number: {WorldLabel: {text: "0"}}
Blast:
  EffectBody: {}
  LinedExplosionEffect: {rightWave: Wave}
  children:
    Wave: {SlotRenderer: {fromSlotCenter: true, material: {_MainTex: {scale: [0.5, 1]}}}, ContentAnimator: {}}
NoEffect: {SpaceObject: {}}
Praise: {ObjectTag: {tag: Feedback}, WorldLabel: {}}
ShownPraise: {ObjectTag: {tag: Feedback}, WorldLabel: {}, ContentAnimator: {clips: {Show: Pop}}})";

// The names of the providers of a body, in their order.
std::vector<std::string> ProvidersOf(const EffectBody& body) {
    // The provider is dereferenced so that the name is that of its actual class, not of the
    // pointer's type.
    std::vector<std::string> names;
    for (const auto& provider : body.GetLogicProviders())
        names.emplace_back(TypeOf(*provider).Name());
    return names;
}

std::shared_ptr<const Sprite> SpriteNamed(std::string_view name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

// A missing sprite reads as "-", which the expected values below use for "cleared".
std::string NameOf(const std::shared_ptr<const Sprite>& sprite) {
    return sprite ? sprite->name : "-";
}

// A board of 3 by 3 gems with a palette of five colours, and effect bodies of every kind.
class Effects : public BoardFixture {
protected:
    Effects() {
        // The board has opened the package already.
        AddFile("clips/effects.yaml", clips);
        AddFile("bodies/effects.yaml", bodies);
        AssetLibrary& library = AssetLibrary::Instance();
        library.DeclareEntries<AnimationClip>(AssetLibrary::ReadDocument("clips/effects.yaml"));
        library.DeclareEntries<ObjectTemplate>(AssetLibrary::ReadDocument("bodies/effects.yaml"));
        // The file has to be there before the loader reads its bytes. The data entry below then
        // gives it the ID by which the Beep body's Start sound finds it.
        AddFile("Sounds/Pop.ogg", "OggS");
        library.DeclareFile<AudioClip>("Sounds/Pop.ogg", [] {
            auto clip = std::make_shared<AudioClip>();
            clip->bytes = AssetLibrary::ReadFile("Sounds/Pop.ogg");
            return clip;
        });
        AddData("Sounds", "{items: {{type: Sound, ID: Pop, path: Pop}}}");
    }

    void SetUp() override {
        Build({"...", "...", "..."});
        // The test keeps the same palette object that the field gets; the clone leaves the
        // catalogue's item alone.
        palette = Clone(LevelContent::GetItem<ItemColorPalette>("five"));
        field->AddContent(palette);
    }

    // Frames until the effect is killed, at most `limit`; -1 when it lives on.
    int FramesToLive(const std::shared_ptr<Effect>& effect, int limit = 100) {
        // The frame is run before the check, so an effect that dies in the very next frame gives
        // 1, never 0. The limit of 100 frames is a little over 3 s.
        for (int frames = 1; frames <= limit; ++frames) {
            RunFrames(1, frame);
            if (!effect->IsAlive())
                return frames;
        }
        return -1;
    }

    std::shared_ptr<ItemColorPalette> palette;
};

TEST_F(Effects, AnEmptyOrUnknownNameOrABodyWithoutEffectMakesNoEffect) {
    // Counting the contents around the calls shows that a failed Emit leaves no half-made effect
    // on the board.
    const int contents = field->GetContext()->Count<LevelContent>();
    for (const std::string name : {"", "Missing", "NoEffect"}) {
        EXPECT_FALSE(Effect::Emit(*field, name, {})) << name;
        EXPECT_FALSE(Effect::Emit(name, {}, {})) << name;
    }
    EXPECT_EQ(field->GetContext()->Count<LevelContent>(), contents);
    TakeErrors();
}

TEST_F(Effects, ABodyChoosesItsProvidersInRegistryOrderAndKeepsThemThroughThePool) {
    const auto first = Effect::Emit(*field, "Everything", {1, 2});
    ASSERT_TRUE(first && first->IsAlive());
    // The handle is taken while the effect lives, as it has to be compared with the body of a
    // later effect.
    const Handle<EffectBody> body = first->GetEffectBody().ToHandle();
    ASSERT_TRUE(body);
    // Even an empty ContentSound brings its provider, whereas an animator brings one only if it
    // has a Start clip, as the Idle body shows at the end.
    EXPECT_THAT(ProvidersOf(*body),
                ElementsAre("AnimationEffectLogicProvider", "SoundEffectLogicProvider",
                            "ParticlesEffectLogicProvider", "RepaintEffectLogicProvider",
                            "SlotHighlighterLogicProvider"));
    // The address of the list is kept as well as its size: if the pooled body chose its providers
    // anew, the list could move or grow to ten entries.
    const auto* const chosen = &body->GetLogicProviders();
    // The shared instances, not copies.
    EXPECT_NE(std::ranges::find(EffectBody::AllLogicProviders(), body->GetLogicProviders()[0]),
              EffectBody::AllLogicProviders().end());

    // The body is free for reuse only once the first effect is dead.
    ASSERT_NE(FramesToLive(first), -1);
    const auto second = Effect::Emit(*field, "Everything", {});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetEffectBody().ToHandle(), body);
    EXPECT_EQ(&body->GetLogicProviders(), chosen);
    EXPECT_EQ(body->GetLogicProviders().size(), 5u);

    // A clip player without "Start" brings no start clip.
    const auto idle = Effect::Emit(*field, "Idle", {});
    ASSERT_TRUE(idle);
    EXPECT_TRUE(ProvidersOf(*idle->GetEffectBody()).empty());
}

TEST_F(Effects, AnEffectDiesInTheFrameAfterItsLastProviderHasEnded) {
    // Nothing to run, or only a sound that is played at once: dead in the next frame.
    std::vector<std::string>& heard = platform->Speakers().effects;
    for (const std::string name : {"Plain", "Beep"}) {
        heard.clear();
        const auto effect = Effect::Emit(*field, name, {});
        ASSERT_TRUE(effect) << name;
        EXPECT_TRUE(effect->IsAlive()) << name;
        // The start sound is heard before the emitter goes on.
        EXPECT_EQ(heard.size(), name == "Beep" ? 1u : 0u) << name;
        EXPECT_EQ(FramesToLive(effect), 1) << name;
    }

    // The start clip: two frames after the frame in which it was found finished.
    const auto popping = Effect::Emit(*field, "Popping", {});
    ASSERT_TRUE(popping);
    // The animator is watched directly, so that the frame in which the clip ends is known and the
    // effect's remaining frames can be counted from there.
    const Handle<ContentAnimator> animator = popping->GetEffectBody()->GetAnimator();
    EXPECT_TRUE(animator->IsPlaying("Start"));
    int frames = 0;
    while (animator->IsPlaying() && frames < 100) {
        RunFrames(1, frame);
        ++frames;
    }
    // At 1/32 s a frame this asks for at least 8 frames. It is a lower bound, since the end may be
    // noticed a frame later.
    EXPECT_GE(frames * frame, .25f);
    EXPECT_TRUE(popping->IsAlive());
    RunFrames(1, frame);
    EXPECT_TRUE(popping->IsAlive());
    RunFrames(1, frame);
    EXPECT_FALSE(popping->IsAlive());
    EXPECT_FALSE(popping->Body());
}

TEST_F(Effects, ParticlesPlayUntilTheLastHasDiedAndGoBackToThePoolCleared) {
    const auto effect = Effect::Emit(*field, "Sparks", {});
    ASSERT_TRUE(effect);
    const Handle<EffectBody> body = effect->GetEffectBody().ToHandle();
    // The inactive system has to be included in the search, or the test could not show that it
    // stays still.
    const auto systems = body->Object().GetComponentsInChildren<ParticleSystem>(Inactive::Include);
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_TRUE(systems[0]->IsPlaying());
    // An inactive system cannot start, so it does not hold the effect.
    EXPECT_FALSE(systems[1]->IsPlaying());

    const int frames = FramesToLive(effect);
    // The burst lives 0.2 s, then the effect two more frames.
    EXPECT_GE(frames * frame, .2f);
    // The bounds allow 7 to 10 frames: 0.2 s is 6.4 frames, and 0.2 s plus four frames is 10.4.
    // Had the effect waited for the inactive system's 0.4 s, it would take at least 13.
    EXPECT_LE(frames * frame, .2f + 4 * frame);
    EXPECT_EQ(systems[0]->ParticleCount(), 0u);
}

// A case of the repaint test: the record to emit with, or none, and the tint and sprite name
// expected afterwards.
struct RepaintCase {
    std::string name;
    std::optional<ItemColorInfo> color;
    Color tint;
    std::string sprite;
};

TEST_F(Effects, TheRepaintTakesThePaletteColourOfTheRecordsID) {
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    const Color grey{.5f, .5f, .5f, 1};
    // The palette has blue at ID 2 and red at ID 0, and the sprite list knows the IDs -1 and 2. An
    // ID outside the palette gives white, and one outside the sprite list clears the sprite, so ID
    // 0 gives red and "-". Without a record the repaint does not run, and the grey and B set
    // beforehand remain.
    const std::vector<RepaintCase> cases{
        {"known", ItemColorInfo::ByID(2), blue, "C"},
        // Only the ID counts: a colour still to be drawn has the ID that it holds.
        {"unknown", ItemColorInfo(ItemColor::KnownRandom, 0), red, "-"},
        {"none", ItemColorInfo(ItemColor::None, -1), Color::white, "A"},
        {"outside", ItemColorInfo::ByID(7), Color::white, "-"},
        {"no record", std::nullopt, grey, "B"},
    };
    for (const RepaintCase& test : cases) {
        // This first effect serves to get hold of the pooled body. Its sprites and marker values
        // are set by hand, and the second effect then shows what the repaint overwrites.
        const auto effect = Effect::Emit(*field, "Painted", {});
        const Handle<EffectBody> body = effect->GetEffectBody().ToHandle();
        ASSERT_TRUE(body);
        const auto tint = body->Object().Find("Tint")->GetComponent<SpriteRenderer>();
        const auto face = body->Object().Find("Face")->GetComponent<SpriteRenderer>();
        face->Object().GetComponent<SetSpriteRepaint>()->sprites = {{-1, SpriteNamed("A")},
                                                                    {2, SpriteNamed("C")}};
        FramesToLive(effect);
        // Grey and B are set after the first effect has died, and differ from what a repaint would
        // give, so a value left untouched can be told from one written.
        tint->color = grey;
        face->sprite = SpriteNamed("B");

        const auto again =
            test.color ? Effect::Emit(
                             *field, "Painted", {},
                             MakeEffectCallbacks(RepaintEffectLogicProvider::Callback(*test.color)))
                       : Effect::Emit(*field, "Painted", {});
        // If another body were used, the renderers looked up above would say nothing about this
        // effect.
        ASSERT_EQ(again->GetEffectBody().ToHandle(), body) << test.name;
        EXPECT_EQ(tint->color, test.tint) << test.name;
        EXPECT_EQ(NameOf(face->sprite), test.sprite) << test.name;
        // The body has to be back in the pool before the next case asks for it.
        FramesToLive(again);
    }
}

TEST_F(Effects, OnlyTheFirstRecordOfAKindCounts) {
    const auto effect = Effect::Emit(
        *field, "Painted", {},
        MakeEffectCallbacks(RepaintEffectLogicProvider::Callback(ItemColorInfo::ByID(2)),
                            RepaintEffectLogicProvider::Callback(ItemColorInfo::ByID(0))));
    const auto tint =
        effect->GetEffectBody()->Object().Find("Tint")->GetComponent<SpriteRenderer>();
    // ID 2 is blue and ID 0 red, so blue shows that the second record was passed over. No frame
    // has run, so the repaint takes place within Emit.
    EXPECT_EQ(tint->color, Color(0, 0, 1, 1));
}

TEST_F(Effects, ARepaintWithoutAPaletteIsLoggedAndTheOtherProvidersGoOn) {
    // A second space without a palette; the one of the fixture got its palette in SetUp.
    const auto space2 = Space::Create<SpaceTesting::Orchard>();
    space2->SetEnabled(true);
    const auto effect = Effect::Emit(
        *space2, "Everything", {},
        MakeEffectCallbacks(RepaintEffectLogicProvider::Callback(ItemColorInfo::ByID(1))));
    ASSERT_TRUE(effect);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no colour palette")));
    EXPECT_TRUE(effect->GetEffectBody()->GetAnimator()->IsPlaying("Start"));
    // A repaint that failed must not keep the effect alive either.
    EXPECT_NE(FramesToLive(effect), -1);
}

TEST_F(Effects, AnAnimationEventOutsideItsHooksDoesNothing) {
    int called = 0;
    AnimationEvent event;
    event.emit.resize(2);
    const Subscription hook = event.emit[1].AddListener([&] { ++called; });
    // With two hooks, -1 and 2 are out of range, 0 has no listener and 1 has the counter, so a
    // single call is expected.
    for (const int index : {-1, 2, 0, 1})
        event.EmitAnimationEvent(index);
    EXPECT_EQ(called, 1);
}

// The board's own uses of effects: its highlight, a content's score, destruction and lost layer.
class BoardEffects : public Effects {
protected:
    // Replaces the base's SetUp instead of extending it, as the board differs. Rows are given from
    // the top, so the berry is at (1, 1) and the crust at (0, 0). The palette has to be on the
    // field before effects in colour are shown.
    void SetUp() override {
        Build({"...", ".b.", "c.."});
        palette = Clone(LevelContent::GetItem<ItemColorPalette>("five"));
        field->AddContent(palette);
        berry = ContentAt<Berry>(1, 1);
        berry->SetColorInfo(ItemColorInfo::ByID(3));
        field->Gameplay()->slotHighlighter = "Flash";
        field->Gameplay()->scoreEffect = "Score";
    }

    std::vector<std::shared_ptr<Slot>> Row(int y) const { return {At(0, y), At(1, y), At(2, y)}; }
    // The effects on the board, oldest first.
    std::vector<std::shared_ptr<Effect>> Shown() const {
        return field->GetContext()->GetAll<Effect>().ToList();
    }

    std::shared_ptr<Berry> berry;
};

TEST_F(BoardEffects, AHighlightHoldsTheMatchingForItsFlashOnTheBoardsClock) {
    // The second pass at half speed tells the board's clock from real time: the flash takes about
    // 13 frames at full speed and about 26 at half.
    for (const float scale : {1.f, .5f}) {
        space->SetTimeScale(scale);
        Pool()->Open();
        field->Highlight(Row(1), At(1, 1));
        ASSERT_EQ(Shown().size(), 1u) << scale;
        const auto effect = Shown().front();
        const auto mesh = effect->GetEffectBody()->Object().GetComponentInChildren<SlotRenderer>();
        // The Flash mesh counts its cells from the centre slot, so the row x = 0 to 2 around (1,
        // 1) becomes -1 to 1.
        EXPECT_THAT(mesh->GetSlots(), ElementsAre(int2(-1, 0), int2(0, 0), int2(1, 0)));
        EXPECT_FALSE(mesh->IsBlank());
        EXPECT_FALSE(Pool()->IsEmpty());

        // The texture zooms out from the centre while the tint fades: a zoom of 1 / (0.01 + 1.99 t)
        // goes with an alpha of OutCubic(1 - t), and t follows the board's clock.
        int frames = 0;
        std::optional<float> last;
        while (!Pool()->IsEmpty() && frames < 100) {
            const Material& material = mesh->CurrentMaterial();
            // Solves the zoom for t: a scale of 100 gives t = 0 and a scale of 0.5 gives t = 1.
            const float t = (1 / material.main.scale.x - .01f) / 1.99f;
            EXPECT_FLOAT_EQ(material.main.scale.y, material.main.scale.x);
            // OutCubic(x) is 1 - (1 - x)³, so with x = 1 - t the alpha is 1 - t³; halfway it is
            // still 0.875.
            EXPECT_NEAR(material.tint.a, 1 - t * t * t, 1e-4f) << t;
            // The first frame has nothing to compare with. Later ones must advance by 0.03125 /
            // 0.4, about 0.078, at full speed and by half of that at half speed.
            if (last)
                EXPECT_NEAR(t - *last, frame * scale / .4f, 1e-4f) << t;
            last = t;
            RunFrames(1, frame);
            ++frames;
        }
        EXPECT_GT(last.value_or(0), .9f);
        // 0.4 s of the board's clock, however fast that runs.
        EXPECT_NEAR(frames * frame * scale, .4f, frame) << scale;
        EXPECT_TRUE(mesh->IsBlank());
        // The effect has to be gone before the next pass, which expects exactly one on the board;
        // the pool is closed for the same reason, as that pass opens it again.
        EXPECT_NE(FramesToLive(effect), -1);
        Pool()->Dispose();
    }
}

TEST_F(BoardEffects, AHighlightWithoutAKnownColourTakesThatOfItsCentre) {
    const Color yellow{1, 1, 0, 1};
    const Color blue{0, 0, 1, 1};
    const Color red{1, 0, 0, 1};
    struct Case {
        int centreY;
        ItemColorInfo color;
        Color expected;
    };
    Pool()->Open();
    // The berry is yellow; a gem has no colour, which counts as the first of the palette.
    for (const Case& test :
         {Case{1, ItemColorInfo::None, yellow}, Case{1, ItemColorInfo::Universal, yellow},
          Case{1, ItemColorInfo::ByID(2), blue}, Case{0, ItemColorInfo::None, red}}) {
        // None and Universal fall back to the centre's colour, while the explicit ID 2 wins over
        // the yellow berry.
        field->Highlight(Row(test.centreY), At(1, test.centreY), test.color);
        const auto mesh =
            Shown().back()->GetEffectBody()->Object().GetComponentInChildren<SlotRenderer>();
        EXPECT_EQ(mesh->GetColor(), Color32(test.expected)) << test.color.ToString();
        // 20 frames are 0.625 s, longer than the flash of 0.4 s, so the highlights do not overlap.
        RunFrames(20, frame);
    }
}

TEST_F(BoardEffects, NoHighlightIsShownWithEffectsOffOrWithoutAHighlighter) {
    Pool()->Open();
    // The two reasons are tested apart: first the simulation without effects while the highlighter
    // is still named, then normal simulation with the name cleared. The pool must stay empty too,
    // or matching would wait for a flash that nobody sees.
    field->SetSimulation(std::make_shared<FastForwardSimulation>());
    field->Highlight(Row(1), At(1, 1));
    field->SetSimulation(std::make_shared<GeneralPuzzleSimulation>());
    field->Gameplay()->slotHighlighter.clear();
    field->Highlight(Row(1), At(1, 1));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Pool()->IsEmpty());
}

TEST_F(BoardEffects, AHighlightOutsideTheMatchingIsLoggedAndLeavesNoMesh) {
    // The pool is left closed on purpose. The effect itself is still emitted, but it has nothing
    // to run and so ends in the next frame.
    field->Highlight(Row(1), At(1, 1));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The pool is not open")));
    ASSERT_EQ(Shown().size(), 1u);
    const auto effect = Shown().front();
    const auto mesh = effect->GetEffectBody()->Object().GetComponentInChildren<SlotRenderer>();
    EXPECT_TRUE(mesh->IsBlank());
    EXPECT_EQ(FramesToLive(effect), 1);
}

TEST_F(BoardEffects, AScoreShowsItsPointsInTheColourOfAKnownColourOnly) {
    struct Case {
        ItemColorInfo color;
        Color expected;
    };
    // Unlike in the repaint, the ID alone is not enough here: KnownRandom with ID 1 stays white
    // although ID 1 is green.
    for (const Case& test : {Case{ItemColorInfo::ByID(1), Color(0, 1, 0, 1)},
                             Case{ItemColorInfo(ItemColor::KnownRandom, 1), Color::white},
                             Case{ItemColorInfo::Universal, Color::white}}) {
        berry->ShowScoreEffect(30, test.color);
        ASSERT_FALSE(Shown().empty());
        const auto effect = Shown().back();
        EXPECT_EQ(effect->Position(), berry->Position());
        const auto label = effect->GetEffectBody()->Object().GetComponentInChildren<WorldLabel>();
        EXPECT_EQ(label->Text(), "30");
        EXPECT_EQ(label->TextColor(), test.expected) << test.color.ToString();
    }
    // One chip's points rise smaller than a match's, and a large sum larger, within bounds.
    for (const auto& [points, scale] :
         {std::pair{10, .7f}, {20, .7f}, {140, 1.f}, {980, 1.25f}, {100000, 1.25f}}) {
        berry->ShowScoreEffect(points, ItemColorInfo::ByID(1));
        EXPECT_NEAR(Shown().back()->GetEffectBody()->Object().LocalScale().x, scale, 1e-3)
            << points;
    }
    field->Gameplay()->scoreEffect.clear();
    // No frame runs between the two counts, so an earlier effect cannot die and hide a new one.
    const std::size_t shown = Shown().size();
    berry->ShowScoreEffect(10, ItemColorInfo::ByID(1));
    EXPECT_EQ(Shown().size(), shown);
}

TEST_F(BoardEffects, ADestroyedContentAndALostLayerShowTheirEffectsInTheContentsColour) {
    Pool()->Open();
    const auto gem = ContentAt<Gem>(2, 2);
    // The effect's name and the colour are set before the hit, because the effect is shown later,
    // while the gem is being destroyed.
    gem->SetDestroyingEffect("Painted");
    gem->SetColorInfo(ItemColorInfo::ByID(2));
    gem->Hit(HitOf({{2, 2}}, HitReason::Matching));
    // The delay of 0.5 s, then the step of the sound.
    for (int frames = 0; frames < 40 && Shown().empty(); ++frames)
        RunFrames(1, frame);
    ASSERT_EQ(Shown().size(), 1u);
    const auto tint = [](const Effect& effect) {
        return effect.GetEffectBody()->Object().Find("Tint")->GetComponent<SpriteRenderer>()->color;
    };
    EXPECT_EQ(tint(*Shown().front()), Color(0, 0, 1, 1));
    EXPECT_EQ(Shown().front()->Position(), At(2, 2)->Position());

    const auto crust = std::dynamic_pointer_cast<Crust>(At(0, 0)->GetAllContent().back());
    ASSERT_TRUE(crust);
    // With three layers the hit takes one and leaves the crust in place, so this is the effect of
    // a lost layer and not of destruction.
    crust->SetLayer(3);
    crust->SetLayerDownEffect("Painted");
    crust->SetColorInfo(ItemColorInfo::ByID(1));
    RunFrames(10, frame);
    EXPECT_EQ(crust->Hit(HitOf({{0, 0}}, HitReason::Matching)), 5);
    ASSERT_FALSE(Shown().empty());
    // The newest effect is last in the list, so an older one still running does not matter. Green
    // is the crust's ID 1, where the gem before had blue.
    EXPECT_EQ(tint(*Shown().back()), Color(0, 1, 0, 1));
}

TEST_F(BoardEffects, AHitThatScoresShowsItsPointsWhereItHit) {
    Pool()->Open();
    const auto crust = std::dynamic_pointer_cast<Crust>(At(0, 0)->GetAllContent().back());
    ASSERT_TRUE(crust);
    // Enough layers for the crust to be hit twice, once through the slot and once by itself.
    crust->SetLayer(3);
    const auto points = [this] {
        const auto label =
            Shown().back()->GetEffectBody()->Object().GetComponentInChildren<WorldLabel>();
        return label->Text();
    };
    // The slot's hit reaches the crust and the content above it.
    EXPECT_EQ(At(0, 0)->HitAndScore(HitOf({{0, 0}}, HitReason::Matching)), 15);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(points(), "15");
    EXPECT_EQ(Shown().back()->Position(), At(0, 0)->Position());
    RunFrames(10, frame);
    EXPECT_EQ(crust->HitAndScore(HitOf({{0, 0}}, HitReason::Matching)), 5);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(points(), "5");
    EXPECT_EQ(Shown().back()->Position(), crust->Position());
}

TEST_F(BoardEffects, AFeedbackShowsItsTextForItsClipOrElseForASecond) {
    LocalizedText text;
    text.text = "Sweet!";
    // With no label on the scene the feedback has nothing to show, and its routine is over at
    // once.
    EXPECT_FALSE(Kovalt::Run(field->Feedback(text), &space->coroutine).IsRunning());

    // Praise has no Show clip and stays for 1 s, 32 frames; ShownPraise stays for its clip of 0.25
    // s, 8 frames.
    for (const auto& [body, seconds] : {std::pair{"Praise", 1.f}, std::pair{"ShownPraise", .25f}}) {
        const Handle<SceneObject> label = AssetManager::Create(body);
        label->GetComponent<ObjectTag>()->Add();
        const RunningRoutine shown = Kovalt::Run(field->Feedback(text), &space->coroutine);
        EXPECT_EQ(label->GetComponent<WorldLabel>()->Text(), "Sweet!");
        int frames = 0;
        while (shown.IsRunning() && frames < 100) {
            RunFrames(1, frame);
            ++frames;
        }
        EXPECT_NEAR(frames * frame, seconds, 2 * frame) << body;
        // The label is destroyed and a frame run, so that the next pass finds its own label and
        // not this one.
        label->Destroy();
        RunFrames(1, frame);
    }
}

using LineInfo = LinedExplosionLogicProvider::LineInfo;

// A line explosion on the board, whose lines the test adds as a bomb would.
class LineExplosion : public Effects {
protected:
    std::shared_ptr<Effect> Explode(const std::vector<std::pair<Side, int>>& sides, int size = 3) {
        // The fixture keeps the list alive as a bomb would, until a test clears it. The lines are
        // added after Emit, so the waves can be examined only once a frame has run.
        auto& lines = emitted.emplace_back(std::make_shared<LinedExplosionLogicProvider::Lines>());
        const auto effect =
            Effect::Emit(*field, "Blast", At(1, 1)->Position(),
                         MakeEffectCallbacks(LinedExplosionLogicProvider::Callback(lines)));
        for (const auto& [side, offset] : sides) {
            lines->push_back(std::make_shared<LineInfo>(side, offset));
            lines->back()->size = size;
        }
        return effect;
    }

    // Waves are kept after an explosion and merely switched off, so the size of the list does not
    // tell how many are in use.
    static int ActiveWaves(const LinedExplosionEffect& explosion) {
        return static_cast<int>(std::ranges::count_if(
            explosion.Waves(), [](const auto& wave) { return wave->Object().IsActiveSelf(); }));
    }

    // The lists as the bombs that emitted them hold them.
    std::vector<std::shared_ptr<LinedExplosionLogicProvider::Lines>> emitted;
};

TEST_F(LineExplosion, AShiftIsAQuarterTurnFromItsSide) {
    // The turn is counterclockwise and multiplied by the shift: (1, 0) becomes (0, 1), (0, 1)
    // becomes (-1, 0), and (1, 1) becomes (-1, 1), which times -2 is (2, -2).
    EXPECT_EQ(LineInfo(Side::Right, 1).offset, int2(0, 1));
    EXPECT_EQ(LineInfo(Side::Top, 1).offset, int2(-1, 0));
    EXPECT_EQ(LineInfo(Side::TopRight, -2).offset, int2(2, -2));
    EXPECT_TRUE(LineInfo(Side::Right, 1).Equal(Side::Right, 1));
    EXPECT_FALSE(LineInfo(Side::Right, 1).Equal(Side::Left, 1));
    EXPECT_FALSE(LineInfo(Side::Right, 1).Equal(Side::Right, -1));
    // Without a shift every side gives the same offset, so the side must tell them apart.
    EXPECT_FALSE(LineInfo(Side::Right, 0).Equal(Side::Top, 0));
}

TEST_F(LineExplosion, PlacesAWavePerLineAndKeepsTheWavesForTheNextExplosion) {
    const auto first =
        Explode({{Side::Right, 1}, {Side::Top, 1}, {Side::TopRight, 0}, {Side::Left, 0}});
    RunFrames(1, frame);
    const auto explosion = first->GetEffectBody()->Object().GetComponent<LinedExplosionEffect>();
    ASSERT_EQ(explosion->Waves().size(), 4u);
    // The body's own wave serves the first line, and further waves are added to it as the lines
    // need them.
    EXPECT_EQ(explosion->Waves()[0], explosion->rightWave);
    EXPECT_EQ(ActiveWaves(*explosion), 4);
    const auto place = [&](int index) { return &explosion->Waves()[index]->Object(); };
    // A shift of one cell is 0.7 units, across the direction of the line.
    EXPECT_EQ(place(0)->LocalPosition(), Vector3(0, .7f, 0));
    EXPECT_EQ(place(1)->LocalPosition(), Vector3(-.7f, 0, 0));
    EXPECT_NEAR(place(1)->Angle(), 90, .01f);
    EXPECT_NEAR(place(2)->Angle(), 45, .01f);
    // A diagonal step is √2 times as long as a straight one, so the wave is stretched by that much
    // along its run.
    EXPECT_NEAR(place(2)->LocalScale().x, std::sqrt(2.f), 1e-4f);
    EXPECT_EQ(place(3)->LocalScale(), Vector3(1));
    // A size of 3 draws the bomb's cell and three more.
    EXPECT_EQ(explosion->Waves()[0]->Object().GetComponent<SlotRenderer>()->GetSlots().size(), 4u);
    ASSERT_NE(FramesToLive(first), -1);
    // The waves are switched off but stay in the list, ready for the next explosion.
    EXPECT_EQ(ActiveWaves(*explosion), 0);

    // Two lines after four: the pooled body must take the first two waves again, add none and
    // leave the other two switched off. The size of 40 is far more than a wave may have.
    const auto second = Explode({{Side::Bottom, 0}, {Side::Top, 0}}, 40);
    RunFrames(1, frame);
    ASSERT_EQ(second->GetEffectBody()->Object().GetComponent<LinedExplosionEffect>(), explosion);
    EXPECT_EQ(explosion->Waves().size(), 4u);
    EXPECT_EQ(ActiveWaves(*explosion), 2);
    EXPECT_TRUE(place(1)->IsActiveSelf());
    // The longest wave is 12 cells.
    EXPECT_EQ(explosion->Waves()[0]->Object().GetComponent<SlotRenderer>()->GetSlots().size(), 13u);
}

TEST_F(LineExplosion, AWaveRunsOneCellInAFifthOfATenthOfRealTimeWhateverTheBoardsSpeed) {
    // On the board's clock, at a quarter of the speed, the wave would take 1 s or 32 frames; in
    // real time it takes about 8.
    space->SetTimeScale(.25f);
    // The wave image is two cells long: 3 cells and the image take 5 cells of travel.
    const auto effect = Explode({{Side::Right, 0}});
    const auto wave =
        effect->GetEffectBody()->Object().GetComponent<LinedExplosionEffect>()->rightWave;
    const auto renderer = wave->Object().GetComponent<SlotRenderer>();
    int frames = 0;
    // A frame has to run before the first check, as the line was added after Emit and the wave is
    // still blank until then.
    do {
        RunFrames(1, frame);
        ++frames;
    } while (!renderer->IsBlank() && frames < 100);
    // Five cells of travel in 0.25 s make 0.05 s for each cell.
    EXPECT_NEAR(frames * frame, .25f, 1.5f * frame);
    EXPECT_EQ(renderer->CurrentMaterial().main.offset.x, -100);
}

TEST_F(LineExplosion, AnExplosionThatGetsNoLinesEndsWhenItsEmitterLetsGoOfTheList) {
    // Without a record there is no list to wait for, so this effect ends in the next frame.
    EXPECT_EQ(FramesToLive(Effect::Emit(*field, "Blast", {})), 1);
    const auto effect = Explode({});
    RunFrames(120, frame);
    EXPECT_TRUE(effect->IsAlive()) << "lines may still come while the emitter holds the list";
    // Releasing the test's hold is enough to end the effect, so the effect must not keep the list
    // alive by itself.
    emitted.clear();
    const int frames = FramesToLive(effect);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 3);
}

} // namespace
} // namespace KMatchThree
