#pragma once

#include "base/utilities/text_form.h"
#include "engine/core/ordered_map.h"
#include "framework/labels/label_text_provider_behaviour.h"
#include "framework/localization/localized_text.h"

namespace Kovalt::inline UI {

// Fills a label from a format such as "{count} of {@Lives}". Code sets the plain words, which show
// as their bare names until it does; a word with an at sign is the reference value of that name.
class LabelFormat final : public LabelTextProviderBehaviour, public ILocalized {
public:
    static void Describe(FieldTable<LabelFormat>& table);

    // In the current language, if it is localized.
    std::string Format() const;
    // Each of these two takes the place of the other.
    void SetFormat(std::string value);
    void SetLocalizationKey(std::string key);
    bool IsLocalized() const { return !localizationKey.empty(); }

    std::optional<std::string> GetWord(const std::string& word) const;
    // The label shows it from its next update on.
    template <class T>
    void SetWord(const std::string& word, const T& value) {
        dictionary[word] = TextForm(value);
        SetDirty();
    }

    void Initialize() override { CollectWords(Format()); }
    std::string GetText() override;
    std::vector<std::string> GetLocalizationKeys() const override;

private:
    void CollectWords(std::string_view text);

    std::string format;
    std::string localizationKey;
    OrderedMap<std::string, std::string> dictionary;
};

} // namespace Kovalt::inline UI
