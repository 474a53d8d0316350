#pragma once

#include "framework/behaviours/behaviour.h"
#include "framework/labels/ui_refresh.h"

namespace Kovalt::inline Engine {

class ILabel;

} // namespace Kovalt::inline Engine

namespace Kovalt {

// Writes a computed text into the label of its object: when it is enabled, when the interface is
// refreshed, and in the update that follows a SetDirty.
class LabelTextProviderBehaviour : public Behaviour, public IUIRefresh {
public:
    static void Describe(FieldTable<LabelTextProviderBehaviour>& table);

    virtual std::string GetText() = 0;
    // The text stands until the next rebuild.
    void SetText(std::string text);
    void SetDirty() { isDirty = true; }

    bool IsVisible() const override { return Object().IsActiveInHierarchy(); }
    void Refresh() override { SetText(GetText()); }

protected:
    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    Handle<ILabel> label;
    bool isDirty = true;
};

} // namespace Kovalt
