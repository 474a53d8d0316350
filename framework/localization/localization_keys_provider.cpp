#include "framework/localization/localization_keys_provider.h"

#include "base/utilities/type_discovery.h"

#include <algorithm>

namespace Kovalt {

std::vector<std::string> LocalizationKeysProvider::CollectKeys() {
    constexpr MemberFlags flags = MemberFlags::Static | MemberFlags::Public;
    std::vector<std::string> keys;
    for (const auto& marked : Utils::GetAllMethodsWithAttribute<LocalizationKeysProvider>(flags))
        std::ranges::move(std::any_cast<KeyList>(marked.first->address)(),
                          std::back_inserter(keys));
    return keys;
}

} // namespace Kovalt
