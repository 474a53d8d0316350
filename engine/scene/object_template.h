#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/data_node.h"
#include "engine/scene/scene_object.h"

namespace Kovalt::inline Engine {

// An authored hierarchy that stays inert and is only cloned. docs/assets.md gives its YAML form.
class ObjectTemplate : public Asset {
public:
    static std::shared_ptr<ObjectTemplate> Load(const DataNode& definition);

    explicit ObjectTemplate(const DataNode& authored);
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;
    ~ObjectTemplate() override { root->Release(); }

    void OnNamed() override { root->name = name; }

    SceneObject& Root() const { return *root; }
    // With everything that it takes from other templates written out.
    const DataNode& Definition() const { return definition; }

private:
    DataNode definition;
    std::shared_ptr<SceneObject> root = std::make_shared<SceneObject>();
};

// The objects that a scene starts with: a file whose top-level entries are object definitions.
class SceneDocument : public Asset {
public:
    explicit SceneDocument(const DataNode& objects);

    // An inactive object whose children they are.
    SceneObject& Holder() const { return holder.Root(); }

private:
    ObjectTemplate holder;
};

} // namespace Kovalt::inline Engine
