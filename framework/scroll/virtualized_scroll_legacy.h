#pragma once

#include "framework/behaviours/behaviour.h"

namespace Kovalt::inline UI {

class VirtualizedScrollLegacy;

// What a VirtualizedScrollLegacy needs of its template, whatever the entries' type.
class VirtualizedScrollItemBase : public Behaviour {
public:
    // Gives the list the entries of this item's source.
    virtual void Supply(VirtualizedScrollLegacy& list) = 0;
};

// The row of a VirtualizedScrollLegacy, which knows all entries and shows one.
template <class T>
class VirtualizedScrollItem : public VirtualizedScrollItemBase {
public:
    // It is asked of the template, which has never woken.
    virtual std::vector<T> SourceProvider() = 0;
    virtual void UpdateInfo(const T& info) = 0;

    void Supply(VirtualizedScrollLegacy& list) final;
};

// A short list with a clone of one template for every entry, as its children. It leaves placing
// them to a layout. Each time it is switched on, it lists the source of its template.
class VirtualizedScrollLegacy final : public Behaviour {
public:
    static void Describe(FieldTable<VirtualizedScrollLegacy>& table);

    // Raises NullReferenceError unless the template is an item for a T.
    template <class T>
    void SetList(const std::vector<T>& list) {
        const VirtualizedScrollItem<T>& source = *itemTemplate.As<VirtualizedScrollItem<T>>();
        Clear();
        for (const T& info : list)
            UpdateItem(*Add(source.Object()).template GetComponent<VirtualizedScrollItem<T>>(),
                       info);
    }

    template <class T>
    static void UpdateItem(VirtualizedScrollItem<T>& item, const T& info) {
        item.UpdateInfo(info);
    }

    Handle<VirtualizedScrollItemBase> itemTemplate;

private:
    void OnEnable() override;
    SceneObject& Add(const SceneObject& source);
    void Clear();

    std::vector<Handle<SceneObject>> rows;
};

template <class T>
void VirtualizedScrollItem<T>::Supply(VirtualizedScrollLegacy& list) {
    list.SetList(SourceProvider());
}

} // namespace Kovalt::inline UI
