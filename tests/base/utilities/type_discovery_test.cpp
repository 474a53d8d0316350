/*
 * Registers a small class hierarchy in four modules, then checks how types, attributes and members
 * are looked up and how objects are created from a Type. The Discovery fixture does the
 * registering anew for each test, and a test adds marks, constructors or members through the
 * TypeBuilders before it searches. Names, NameOf and Tags turn the results into one string, so
 * that the order and the number of the elements are checked along with the elements.
 */
#include "base/utilities/member_lookup.h"
#include "base/utilities/type_discovery.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using enum MemberFlags;

struct Tag : Attribute {
    explicit Tag(int value) : value(value) {}
    int value;
};

struct LocalTag : Tag {
    using Tag::Tag;
    // A class derived from the marked one does not get this mark.
    bool IsInherited() const override { return false; }
};

struct RepeatedTag : Tag {
    using Tag::Tag;
    // Such a mark on a derived class stands beside those of its bases instead of hiding them.
    bool AllowsMultiple() const override { return true; }
};

struct IShape {
    virtual ~IShape() = default;
    virtual int Size() const = 0;
};

struct IRound : IShape {};

// Keeps IShape away from the start of a Shape, where a missing pointer adjustment would not show.
struct Padding {
    virtual ~Padding() = default;
    int padding = -1;
};

struct Shape : Padding, IShape {
    struct Corner;
    explicit Shape(int size = 1) : size(size) {}
    int Size() const override { return size; }
    static void Reset() {}
    int size;
};

// Defined outside Shape because a nested class can derive from its encloser only once that is
// complete.
struct Shape::Corner : Shape {};
struct Square : Shape {};
struct Tile : Square {};
struct Banner : Square {};

// A space follows the last name too, so the expected strings end with one.
std::string Names(const Sequence<const Type*>& types) {
    std::string names;
    for (const Type* type : types)
        names.append(type->Name()) += ' ';
    return names;
}

std::string NameOf(const Type& type) {
    return std::string(type.Name());
}

// Names the class that declares the member, not the one it was looked up on, which lets the tests
// tell an inherited member from an own one.
std::string NameOf(const MemberInfo& member) {
    return NameOf(*member.declaringType) + '.' + member.name;
}

// Each element with the value of its tag.
template <class Element, class A>
std::string Tags(const Sequence<Marked<Element, A>>& marked) {
    std::string tags;
    for (const auto& [element, tag] : marked)
        tags += NameOf(*element) + '=' + std::to_string(tag->value) + ' ';
    return tags;
}

// The modules are registered in another order than they are searched in. Adverts reaches the base
// library only through the framework.
struct Discovery : testing::Test {
    // The members below are initialised before this body runs, so Shape is already registered when
    // Corner is added.
    Discovery() {
        base.AddClass<Tag>("Test.Tag");
        base.AddClass<LocalTag, Tag>("Test.LocalTag");
        base.AddClass<RepeatedTag, Tag>("Test.RepeatedTag");
        base.AddClass<Shape::Corner, Shape>("Test.Shape+Corner");
    }

    ClassRegistry& registry = ClassRegistry::Instance();
    // The number sets the place in a search, lowest first: Game 10, Framework 20, Base 30, Adverts
    // 50.
    CodeModule& base = registry.Module({"Base", 30});
    CodeModule& adverts = registry.Module({"Adverts", 50, {"Framework"}});
    CodeModule& framework = registry.Module({"Framework", 20, {"Base"}});
    CodeModule& game = registry.Module({"Game", 10, {"Framework", "Base"}});

    const Type& anyShape = base.AddInterface<IShape>("Test.IShape").Get();
    const Type& round = base.AddInterface<IRound, IShape>("Test.IRound").Get();
    TypeBuilder<Shape> shape = base.AddClass<Shape, IShape>("Test.Shape");
    TypeBuilder<Square> square = framework.AddClass<Square, Shape>("Test.Square");
    TypeBuilder<Banner> banner = adverts.AddClass<Banner, Square>("Test.Banner");
    TypeBuilder<Tile> tile = game.AddClass<Tile, Square>("Test.Tile");
};

TEST_F(Discovery, InheritorsComeByModuleFromTheModulesThatUseTheirFamily) {
    using Utils::FindInheritorTypes;
    // Banner is missing because Adverts does not list Base, the module of IShape, among its
    // dependencies. It does list Framework, so the search for Square below finds it.
    EXPECT_EQ(Names(FindInheritorTypes<IShape>(true, true)), "Tile Square IRound Corner Shape ");
    EXPECT_EQ(Names(FindInheritorTypes<IShape>(true, false)), "IRound Corner Shape ");
    EXPECT_EQ(Names(FindInheritorTypes<Square>(false, true)), "Tile Square Banner ");
}

TEST_F(Discovery, TheRegistryRefusesDoublesAndUnknownClasses) {
    // A known class under a new name is refused, and so is a new class under a taken name. The
    // lookups that follow show that neither call left anything behind.
    EXPECT_THROW(game.AddClass<Shape>("Test.Other"), InvalidOperationError);
    EXPECT_THROW(game.AddClass<Padding>("Test.Shape"), InvalidOperationError);
    EXPECT_THROW(TypeOf<Padding>(), InvalidOperationError);
    EXPECT_EQ(registry.Find("Test.Other"), nullptr);
    EXPECT_EQ(registry.Find("Test.Tile"), &TypeOf(static_cast<const IShape&>(Tile())));
}

TEST_F(Discovery, EmitCreatesOnlyWhatCanBeCreated) {
    shape.Constructor<int>();
    EXPECT_EQ(Utils::Emit<IShape>(shape.Get(), 7)->Size(), 7);
    // Tile is made without arguments, so the default argument of Shape's constructor gives 1.
    EXPECT_EQ(Utils::Emit<IShape>(tile.Get())->Size(), 1);
    // A class that does not derive from the one asked for gives null, while a missing constructor,
    // as for the float below, throws.
    EXPECT_EQ(Utils::Emit<Tile>(square.Get()), nullptr);
    EXPECT_THROW(Utils::Emit<IShape>(shape.Get(), 7.f), InvalidOperationError);

    EXPECT_TRUE(Utils::IsInstanceReadyType(&square.Get()));
    square.Abstract();
    EXPECT_THROW(Utils::Emit<IShape>(square.Get()), InvalidOperationError);
    for (const Type* type : {&square.Get(), &anyShape, static_cast<const Type*>(nullptr)})
        EXPECT_FALSE(Utils::IsInstanceReadyType(type));
}

TEST_F(Discovery, AClassInheritsTheAttributesThatItDoesNotHide) {
    shape.Mark(Tag(1)).Mark(RepeatedTag(2));
    square.Mark(LocalTag(3)).Mark(Tag(4));
    tile.Mark(RepeatedTag(5));

    std::vector<int> values;
    for (const Tag* tag : Utils::GetAttributes<Tag>(tile.Get()))
        values.push_back(tag->value);
    // The nearest class comes first: 5 from Tile, 4 from Square, 2 from Shape. LocalTag 3 is not
    // inherited, and Tag 4 hides Tag 1, while the repeatable 5 and 2 both stay.
    EXPECT_THAT(values, testing::ElementsAre(5, 4, 2));
    EXPECT_EQ(Utils::GetAttribute<Tag>(square.Get())->value, 3);
    EXPECT_EQ(Utils::GetAttribute<LocalTag>(tile.Get()), nullptr);
}

TEST_F(Discovery, MarkedClassesComeUntilOneIsAmbiguous) {
    square.Mark(Tag(1));
    shape.Mark(LocalTag(2));
    const auto marked = Utils::GetAllTypesWithAttribute<Tag>();
    EXPECT_EQ(Tags(marked), "Tile=1 Square=1 Shape=2 ");

    // The sequence was made before this mark and still meets it, because it reads the attributes
    // while it is walked. The walk passes Tile and Square and throws on reaching Shape, which now
    // has two LocalTags.
    shape.Mark(LocalTag(3));
    auto walk = marked.begin();
    ++walk;
    EXPECT_THROW(++walk, AmbiguousMatchError);
}

TEST_F(Discovery, StaticMembersComeOnceUnlessThoseOfBasesAreAskedFor) {
    shape.Member("Hidden", &Shape::Reset, Visibility::Private, Tag(1))
        .Member("Size", &Shape::Size, Visibility::Public, Tag(2))
        .Member("Unmarked", &Shape::Reset, Visibility::Public);
    square.Member("Reset", &Shape::Reset, Visibility::Public, Tag(3));

    const auto methods = [](MemberFlags flags) {
        return Tags(Utils::GetAllMethodsWithAttribute<Tag>(Static | flags));
    };
    // Each method comes once, from its declaring class. Size is not static, and Unmarked has no
    // tag.
    EXPECT_EQ(methods(Public | NonPublic), "Square.Reset=3 Shape.Hidden=1 ");
    EXPECT_EQ(methods(NonPublic | InheritedStatic), "Shape.Hidden=1 ");
    // One result is for Tile and one for Square. The private Hidden above is not repeated for
    // derived classes in this way.
    EXPECT_EQ(methods(Public | InheritedStatic), "Square.Reset=3 Square.Reset=3 ");
}

TEST_F(Discovery, AnOverrideReplacesItsBaseMethodAndInheritsItsMarkButAFieldDoesNeither) {
    shape.Member("Size", &Shape::Size, Visibility::Public, Tag(1))
        .Member("size", &Shape::size, Visibility::Protected, Tag(2));
    // Tile declares neither member, so both pointers are to members of Shape. The builder used
    // here is what makes the entries Tile's own.
    tile.Member("Size", &Tile::Size, Visibility::Public)
        .Member("size", &Tile::size, Visibility::Public);

    const MemberFlags all = Instance | Public | NonPublic;
    // The results are for Tile, Square, Corner and Shape in turn. Tile's unmarked Size takes the 1
    // of the method that it overrides.
    EXPECT_EQ(Tags(Utils::GetAllMethodsWithAttribute<Tag>(all)),
              "Tile.Size=1 Shape.Size=1 Shape.Size=1 Shape.Size=1 ");
    // Tile's own field has no mark and is left out, but the field of Shape is still found through
    // Tile, which makes four again.
    EXPECT_EQ(Tags(Utils::GetAllFieldsWithAttribute<Tag>(all)),
              "Shape.size=2 Shape.size=2 Shape.size=2 Shape.size=2 ");
    EXPECT_EQ(Tags(Utils::GetAllFieldsWithAttribute<Tag>(all | DeclaredOnly)), "Shape.size=2 ");
}

TEST_F(Discovery, DeepLookupsSeePrivateMembersOfBasesButNoStaticOnes) {
    shape.Member("size", &Shape::size, Visibility::Private)
        .Member("Reset", &Shape::Reset, Visibility::Public);
    // This is a method under the name of a field, so the kind asked for decides which of the two a
    // lookup meets.
    tile.Member("size", &Tile::Size, Visibility::Public);

    EXPECT_EQ(NameOf(*GetMemberDeep<FieldInfo>(&tile.Get(), "size")), "Shape.size");
    EXPECT_EQ(NameOf(*GetMemberDeep<MemberInfo>(&tile.Get(), "size")), "Tile.size");
    EXPECT_EQ(GetMemberDeep<MethodInfo>(&tile.Get(), "Reset"), nullptr);
    EXPECT_EQ(GetMembersDeep<MemberInfo>(&tile.Get()).ToList().size(), 2u);
    EXPECT_TRUE(GetMembersDeep<MemberInfo>(nullptr).ToList().empty());
}

} // namespace
} // namespace Kovalt
