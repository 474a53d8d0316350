#pragma once

#include "engine/scene/scene_object.h"
#include "framework/contexts/live_context.h"

namespace Kovalt::inline Colors {

class UIColorScheme;

} // namespace Kovalt::inline Colors

namespace Kovalt::ComposedPages {

class Page;

// A component into which pages build themselves. Their elements live in its context.
class IPageContainer : public virtual ILiveContexted {
public:
    virtual void Close() = 0;
    // The parent of the elements.
    virtual SceneObject& GetContainer() const = 0;
    virtual void Show(std::shared_ptr<Page> page) = 0;
    // These two may be null.
    virtual std::shared_ptr<Page> GetCurrentPage() const = 0;
    virtual std::shared_ptr<const UIColorScheme> GetColorScheme() const = 0;
};

} // namespace Kovalt::ComposedPages
