#pragma once

#include "framework/storage/property_storage.h"

#include <vector>

namespace Kovalt {

// The game's packaged parameters. Every registered class of module is among them, with its defaults
// where the file has none.
class GameParameters final : public IPropertyStorage {
public:
    // One group of parameters.
    class Module : public virtual ISerializable {
    public:
        virtual std::string GetName() const = 0;
    };

    static GameParameters& Instance() { return PropertyStorage::Load<GameParameters>(); }

    // Null only when no such class is registered.
    template <std::derived_from<Module> M>
    static std::shared_ptr<M> GetModule() {
        for (const auto& module : Instance().GetModules())
            if (auto found = std::dynamic_pointer_cast<M>(module))
                return found;
        return nullptr;
    }

    GameParameters() { AddMissingModules(); }

    const std::vector<std::shared_ptr<Module>>& GetModules() const { return modules; }

    std::string FileName() const override { return "GameParameters.ks"; }
    TextCatalog Catalog() const override { return TextCatalog::Packaged; }
    bool Encrypted() const override { return true; }
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    void AddMissingModules();

    std::vector<std::shared_ptr<Module>> modules;
};

// The parameters that belong to no subsystem.
class GameParametersGeneral final : public GameParameters::Module {
public:
    std::string GetName() const override { return "General"; }
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string privacyPolicyURL;
    float maxDeltaTime = 1.f / 30;
};

} // namespace Kovalt
