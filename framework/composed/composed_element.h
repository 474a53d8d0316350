#pragma once

#include "framework/bodies/contexted_behaviour.h"

namespace Kovalt::inline Engine {

class Label;
class LayoutElement;

} // namespace Kovalt::inline Engine

namespace Kovalt::ComposedPages {

class Page;

// One row of a page: a pooled body, whose default template has the name of its class.
class ComposedElement : public ContextedBehaviour, public IReserved {
public:
    static void Describe(FieldTable<ComposedElement>& table);

    // Null while it is on none.
    std::shared_ptr<Page> GetPage() const { return page.lock(); }
    // Its object is given one if it has none.
    LayoutElement& GetLayout() const;

    // Whether its page switches it on when it is shown.
    virtual bool IsVisible() const { return true; }
    // Restores the template's sizes. An override undoes all else that a page can set, and calls it.
    void Rollout() override;

    // Design pixels for each unit of the heights that pages ask for, which lets a look be roomier
    // or tighter without a change of code.
    float heightUnit = 1;

protected:
    // It has joined a page.
    virtual void OnSetup() {}

    void SetPreferredHeight(float height) const;

    // The same component of its template; itself if it came from none.
    template <class Self>
    static const Self& Authored(const Self& self) {
        const Handle<SceneObject> source = self.Original();
        return source ? *source->template GetComponent<Self>() : self;
    }

    // Calls a callback of the page, which may clear the page and drop that very callback.
    template <class... Args>
    void Notify(std::function<void(Args...)> callback, std::type_identity_t<Args>... args) const {
        if (const auto owner = GetPage(); callback)
            callback(args...);
    }

private:
    friend class Page;

    std::weak_ptr<Page> page;
};

// An element with a caption.
class ComposedElementTitled : public ComposedElement {
public:
    static void Describe(FieldTable<ComposedElementTitled>& table);

    // A body without a label ignores it.
    void SetTitle(std::string text);
    void Rollout() override;

    Handle<Label> title;
};

// Takes a share of the room that is left over.
class ComposedFlexibleSpace final : public ComposedElement {
public:
    void SetWeight(float weight);
};

} // namespace Kovalt::ComposedPages
