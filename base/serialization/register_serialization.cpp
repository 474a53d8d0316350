/*
 * Makes the serialization types known to the base module under names that begin with
 * Kovalt.Serialization. RegisterSerialization adds the interfaces and the two alias attributes
 * first, then hands the packers to AddPacker one at a time.
 */
#include "base/serialization/register_serialization.h"

#include "base/base_module.h"
#include "base/serialization/built_in_packers.h"
#include "base/serialization/serializable_packer.h"
#include "base/serialization/type_name_packer.h"
#include "base/serialization/utility_packers.h"

namespace Kovalt::inline Serialization {
namespace {

// Turns "IntPacker" into "Kovalt.Serialization.IntPacker".
std::string Qualified(std::string_view name) {
    return std::string("Kovalt.Serialization.").append(name);
}

// Names IValuePacker as the interface of the class, because being registered as an implementation
// of it is what puts a packer to work.
template <class Packer>
void AddPacker(std::string_view name) {
    BaseModule().AddClass<Packer, IValuePacker>(Qualified(name));
}

} // namespace

void RegisterSerialization() {
    CodeModule& module = BaseModule();
    module.AddInterface<ISerializable>(Qualified("ISerializable"));
    // A type that names another as its base comes after it: ISerializableID follows ISerializable,
    // and SerializeAs follows SerializeShort.
    module.AddInterface<ISerializableID, ISerializable>(Qualified("ISerializableID"));
    module.AddInterface<IValuePacker>(Qualified("IValuePacker"));
    module.AddClass<SerializeShort>(Qualified("SerializeShort"));
    module.AddClass<SerializeAs, SerializeShort>(Qualified("SerializeAs"));

    AddPacker<Int2Packer>("Int2Packer");
    AddPacker<FloatRangePacker>("FloatRangePacker");
    AddPacker<IntRangePacker>("IntRangePacker");
    AddPacker<SerializablePacker>("SerializablePacker");
    AddPacker<IntPacker>("IntPacker");
    AddPacker<BytePacker>("BytePacker");
    AddPacker<LongPacker>("LongPacker");
    AddPacker<FloatPacker>("FloatPacker");
    AddPacker<StringPacker>("StringPacker");
    AddPacker<BoolPacker>("BoolPacker");
    AddPacker<DictionaryPacker>("DictionaryPacker");
    AddPacker<ListPacker>("ListPacker");
    AddPacker<KRandomPacker>("KRandomPacker");
    AddPacker<EnumPacker>("EnumPacker");
    AddPacker<DateTimePacker>("DateTimePacker");
    AddPacker<TimeSpanPacker>("TimeSpanPacker");
}

} // namespace Kovalt::inline Serialization
