#pragma once

#include "framework/nodes/node_system.h"

namespace Kovalt {

template <class T>
class Storage;

} // namespace Kovalt

namespace Kovalt::Core {

// A graph of the storage "UserPath": something that is to happen outside the levels, such as on a
// first launch, drawn as a chain of states.
class UserPath final : public NodeSystem, public ISerializableID {
public:
    class AppEvent;

    static Storage<UserPath>& GetStorage();
    // The launch step, which launches every graph of the storage.
    static void Initialize();

    // Initializes its states, in the order of the nodes.
    void Launch();

    std::vector<const Type*> GetSupportedNodeTypes() const override;

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    std::string id;
};

} // namespace Kovalt::Core
