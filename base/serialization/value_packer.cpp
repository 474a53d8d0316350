/*
 * Carries out the type-independent part of writing one entry: check the type, ask whether to skip
 * the value, write the key, then let the derived packer write the value.
 */
#include "base/serialization/value_packer.h"

#include "base/serialization/text_format.h"
#include "base/utilities/log.h"
#include "engine/reflection/class_registry.h"

#include <fmt/core.h>

namespace Kovalt::inline Serialization {
namespace {

void ReportCastIssue(std::type_index packedType, ValueRef obj) {
    const std::string text = obj.toText ? obj.toText(obj.address) : NativeName(obj.type);
    KDebug::Log::Error(fmt::format("Cast Issue:\n{}\n{}", NativeName(packedType), text));
}

} // namespace

void ValuePackerBase::Pack(std::string_view key, ValueRef obj, Writer& writer) const {
    // The later steps cast the untyped address to the packed type, so a mismatch must stop here.
    if (!IsSuitable(obj.type))
        return ReportCastIssue(packedType, obj);
    // Asked before the key is written, so that a skipped value leaves no key behind.
    try {
        if (Skips(obj.address))
            return;
    } catch (...) {
        return ReportCastIssue(packedType, obj);
    }

    // List items arrive with an empty key and get neither key nor colon.
    if (!key.empty()) {
        writer.AddScreened(key);
        writer.Add(Serializator::keyValueSeparatorChar);
    }
    try {
        PackAt(obj.address, writer);
    } catch (const UnregisteredClassError&) {
        // Going on would save a text that silently lacks the object.
        throw;
    } catch (...) {
        KDebug::Log::Exception(std::current_exception());
    }
}

} // namespace Kovalt::inline Serialization
