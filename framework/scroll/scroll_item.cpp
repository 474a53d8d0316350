#include "framework/scroll/scroll_item.h"

#include "engine/scene/field_table.h"
#include "framework/bodies/asset_manager.h"

namespace Kovalt::inline UI {

void VirtualizedScrollItemBody::Describe(FieldTable<VirtualizedScrollItemBody>& table) {
    table.Field("size", &VirtualizedScrollItemBody::size);
}

Handle<VirtualizedScrollItemBody> AssetManagerTemplateProvider::GetTemplate(std::string_view name) {
    return AssetManager::GetTemplate<VirtualizedScrollItemBody>(name);
}

// Only with a context is a pooled body initialized anew, as a new one would be.
Handle<VirtualizedScrollItemBody>
AssetManagerTemplateProvider::Emit(const VirtualizedScrollItemBody& source) {
    return AssetManager::Emit<VirtualizedScrollItemBody>(Handle<const ContextedBehaviour>(source),
                                                         LiveContext::GlobalContext());
}

} // namespace Kovalt::inline UI
