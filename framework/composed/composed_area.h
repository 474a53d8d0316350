#pragma once

#include "framework/behaviours/behaviour.h"
#include "framework/composed/page_container.h"

namespace Kovalt::ComposedPages {

// A part of a panel that shows one page for good, with the elements as its own children.
class ComposedArea final : public Behaviour, public IPageContainer {
public:
    static void Describe(FieldTable<ComposedArea>& table);

    void Initialize() override;

    // Only the first page is taken, and it is never closed. The waits for any other end at once.
    void Show(std::shared_ptr<Page> page) override;
    void Close() override {}

    SceneObject& GetContainer() const override { return Object(); }
    std::shared_ptr<Page> GetCurrentPage() const override { return currentPage; }
    std::shared_ptr<const UIColorScheme> GetColorScheme() const override;

    // The name of a registered class of pages, without its namespace. Empty leaves it to code.
    std::string pageType;
    std::string colorScheme;

private:
    void OnKill() override;

    std::shared_ptr<Page> currentPage;
};

} // namespace Kovalt::ComposedPages
