/*
 * Moves through a parsed tree and hands its entries to objects and packers. FindEntry looks up a
 * child, and Enter wraps it in a Reader one level deeper, provided that the depth limit allows it.
 * The typed reads of the header meet in Unpack, which calls RunPacker, where exceptions from
 * packers stop.
 */
#include "base/serialization/reader.h"

#include "base/serialization/value_packer.h"
#include "base/utilities/log.h"
#include "engine/core/errors.h"
#include "engine/reflection/type.h"

#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Serialization {

void PackingDetail::ThrowInvalidCast(const ISerializable& object, std::type_index requested) {
    throw InvalidCastError(fmt::format("An object of the class {} is no {}",
                                       NativeName(typeid(object)), NativeName(requested)));
}

Reader::Reader(Entry entry) : data(std::make_shared<const Entry>(std::move(entry))) {}

// The pointer refers to `child` but shares ownership of the parent's whole tree, so nothing is
// copied and the new reader may outlive `parent`. The entry counts as Read from here on, before a
// packer can mark it Misread.
Reader::Reader(const Reader& parent, const Entry& child)
    : data(parent.data, &child), depth(parent.depth + 1) {
    child.use = Entry::Use::Read;
}

std::string_view Reader::Text() const {
    // The view points into the tree, so it lasts only while some reader still holds that tree.
    return data->value && data->childs.empty() ? *data->value : std::string_view();
}

const Reader::Entry* Reader::FindEntry(std::optional<std::string_view> key) const {
    // Two empty optionals compare equal, which is how a search without a key finds a child without
    // one. An empty key is not the same as none.
    const auto found =
        std::ranges::find_if(data->childs, [key](const Entry& child) { return child.key == key; });
    return found == data->childs.end() ? nullptr : &*found;
}

std::optional<Reader> Reader::Subreader(std::string_view key) const {
    return Enter(FindEntry(key));
}

// Also false for an entry nested too deep. Exceptions from the object itself pass through to the
// caller, unlike those of packers.
bool Reader::Deserialize(std::optional<std::string_view> key, ISerializable& serializable) const {
    const std::optional<Reader> entry = Enter(FindEntry(key));
    if (entry)
        serializable.Deserialize(*entry);
    return entry.has_value();
}

std::shared_ptr<ISerializable>
Reader::ReadSerializable(const ReadSetup<std::shared_ptr<ISerializable>>& setup) const {
    std::shared_ptr<ISerializable> object;
    if (const IValuePacker* const packer = Serializator::GetPacker<ISerializable>())
        Unpack(*this, setup, *packer, object);
    return object;
}

bool Reader::CheckDepth() const {
    // The root has depth 0, so an entry at depth 128 is still read and one at 129 is reported.
    if (depth <= maxDepth)
        return true;
    KDebug::Log::Exception(std::make_exception_ptr(
        FormatError(fmt::format("Entries are nested deeper than {}", maxDepth))));
    return false;
}

std::optional<Reader> Reader::Enter(const Entry* child) const {
    if (!child)
        return std::nullopt;
    Reader entry(*this, *child);
    return entry.CheckDepth() ? std::optional(std::move(entry)) : std::nullopt;
}

void Reader::RunPacker(const IValuePacker& packer, const UnpackTarget& target) const {
    try {
        if (CheckDepth())
            packer.Unpack(*this, target);
    } catch (...) {
        // Nothing is rethrown: if the target was left empty, Unpack sets the value to M() and
        // marks the entry Misread.
        KDebug::Log::Exception(std::current_exception());
    }
}

} // namespace Kovalt::inline Serialization
