#pragma once

#include "framework/user_path/user_path_state.h"

namespace Kovalt::inline Store {

// A value of the user path: whether the player holds an access key, so that a path can branch on
// what was bought. Without a key it has no answer at all.
class HasAccessNode final : public Core::UserPathValueProvider {
public:
    std::any TryGetValue() override;

    // The node's own entries, then "accessKey".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string accessKey;
};

} // namespace Kovalt::inline Store
