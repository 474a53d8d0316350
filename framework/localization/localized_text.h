#pragma once

#include "base/serialization/serializable.h"

#include <vector>

namespace Kovalt {

// Something that shows texts by their keys, and can name those for the authoring tools.
class ILocalized {
public:
    virtual ~ILocalized() = default;

    virtual std::vector<std::string> GetLocalizationKeys() const = 0;
};

// A text that data gives either as it stands or by its key. Hold it by value.
class LocalizedText final : public ISerializable, public ILocalized {
public:
    std::string GetText() const;
    std::vector<std::string> GetLocalizationKeys() const override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Chooses `key` over `text`. Only the chosen one is stored.
    bool localized = false;
    std::string text;
    std::string key;
};

} // namespace Kovalt
