/*
 * Finds the packer for a type by asking one instance of each packer class in turn, and remembers
 * the answer. Each lookup first compares the number of registered classes with the number at the
 * last discovery, so packers registered later are picked up without a call from outside. One mutex
 * guards all of this state.
 */
#include "base/serialization/packer_registry.h"

#include "base/serialization/value_packer.h"
#include "base/utilities/type_discovery.h"
#include "engine/core/global.h"
#include "engine/reflection/class_registry.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Kovalt::inline Serialization {
namespace {

// One instance of every packer class, and the packer chosen for each type so far.
class PackerRegistry {
public:
    const IValuePacker* Find(std::type_index type) {
        const std::scoped_lock lock(locker);
        // An empty classCount equals no number, so the first lookup always runs the discovery.
        if (classCount != ClassRegistry::Instance().Count())
            Discover();

        if (const auto cached = packersCached.find(type); cached != packersCached.end())
            return cached->second;
        for (const IValuePacker* packer : packers)
            if (packer->IsSuitable(type))
                return packersCached[type] = packer;
        // A miss is not cached: the next lookup of the same type asks every packer again.
        return nullptr;
    }

private:
    void Discover() {
        packers.clear();
        // Earlier answers may no longer hold, since a new packer can stand before the one chosen.
        packersCached.clear();
        for (const Type* type : Utils::FindInheritorTypes<IValuePacker>(true, true)) {
            if (type->IsAbstract())
                continue;
            std::shared_ptr<const IValuePacker>& instance = instances[type];
            if (!instance)
                instance = type->Create<IValuePacker>();
            packers.push_back(instance.get());
        }
        classCount = ClassRegistry::Instance().Count();
    }

    std::mutex locker;
    // Never dropped: a read under way may hold a packer while more classes are registered.
    std::unordered_map<const Type*, std::shared_ptr<const IValuePacker>> instances;
    // In discovery order, which decides between several suitable packers. The pointers are owned
    // by `instances`.
    std::vector<const IValuePacker*> packers;
    std::unordered_map<std::type_index, const IValuePacker*> packersCached;
    std::optional<std::size_t> classCount;
};

} // namespace

const IValuePacker* Serializator::FindPacker(std::type_index type) {
    return Global<PackerRegistry>().Find(type);
}

} // namespace Kovalt::inline Serialization
