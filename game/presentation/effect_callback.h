#pragma once

#include "base/utilities/collection_casts.h"

#include <concepts>
#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

// A record that an emitter hands to the providers of its effect: a colour, a target, the slots to
// flash, an action to call on arrival. Providers look for the first record of the type they read.
class IEffectCallback {
public:
    virtual ~IEffectCallback() = default;
};

// The records of one effect, in the emitter's order. A value record is a copy that the emitter
// made for the effect alone; a reference record stays shared with the emitter, so what the emitter
// changes while the effect runs reaches the providers at their next step.
using EffectCallbacks = std::vector<std::shared_ptr<IEffectCallback>>;

namespace EffectCallbackDetail {

template <class Record>
std::shared_ptr<IEffectCallback> Hold(Record record) {
    if constexpr (requires { typename Record::element_type; })
        return std::shared_ptr<IEffectCallback>(std::move(record));
    else
        return std::make_shared<Record>(std::move(record));
}

} // namespace EffectCallbackDetail

// Puts value records in as copies and shared ones as they are.
template <class... Records>
EffectCallbacks MakeEffectCallbacks(Records... records) {
    return {EffectCallbackDetail::Hold(std::move(records))...};
}

// The first value record of that type, or its all-zero value when there is none.
template <std::derived_from<IEffectCallback> Record>
Record FindEffectCallback(const EffectCallbacks& callbacks) {
    const auto found = CastOne<Record>(callbacks);
    return found ? *found : Record{};
}

// The first reference record of that type, or null.
template <std::derived_from<IEffectCallback> Record>
std::shared_ptr<Record> FindSharedEffectCallback(const EffectCallbacks& callbacks) {
    return CastOne<Record>(callbacks);
}

} // namespace KMatchThree::inline Core
