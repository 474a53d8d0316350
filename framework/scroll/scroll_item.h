#pragma once

#include "framework/bodies/contexted_behaviour.h"

namespace Kovalt::inline UI {

// The pooled body that shows an item of a VirtualizedScroll while that is in view. It is placed by
// the rectangle of its object.
class VirtualizedScrollItemBody : public ContextedBehaviour, public IReserved {
public:
    static void Describe(FieldTable<VirtualizedScrollItemBody>& table);

    void Rollout() override {}

    // The room that it takes along a list's axis. Across that, it is stretched.
    Vector2 size{100};
};

// An entry of a VirtualizedScroll.
class IVirtualizedScrollItem {
public:
    virtual ~IVirtualizedScrollItem() = default;

    // The body may have shown any other item before, and this one may be asked again at any time.
    virtual void SetupBody(VirtualizedScrollItemBody& body) = 0;
    virtual std::string GetBodyTemplateName() const = 0;
};

// Where a VirtualizedScroll gets its bodies.
class ITemplateProvider {
public:
    virtual ~ITemplateProvider() = default;

    // Empty when there is none of that name.
    virtual Handle<VirtualizedScrollItemBody> GetTemplate(std::string_view name) = 0;
    virtual Handle<VirtualizedScrollItemBody> Emit(const VirtualizedScrollItemBody& source) = 0;
    virtual void Remove(VirtualizedScrollItemBody& body) = 0;
};

// Serves the packaged templates, and bodies from the pool.
class AssetManagerTemplateProvider : public ITemplateProvider {
public:
    Handle<VirtualizedScrollItemBody> GetTemplate(std::string_view name) override;
    Handle<VirtualizedScrollItemBody> Emit(const VirtualizedScrollItemBody& source) override;
    void Remove(VirtualizedScrollItemBody& body) override { body.Kill(); }
};

} // namespace Kovalt::inline UI
