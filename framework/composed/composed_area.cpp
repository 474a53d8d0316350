/*
 * Shows a single page inside a panel, either one created from the class name in its fields or one
 * handed over by code. Whichever comes first stays until the area is killed, which clears it.
 */
#include "framework/composed/composed_area.h"

#include "base/utilities/type_discovery.h"
#include "engine/core/console.h"
#include "engine/scene/field_table.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/composed/page.h"
#include "framework/storage/storage.h"

namespace Kovalt::ComposedPages {

void ComposedArea::Describe(FieldTable<ComposedArea>& table) {
    table.Field("page", &ComposedArea::pageType);
    table.Field("colorScheme", &ComposedArea::colorScheme);
}

void ComposedArea::Initialize() {
    // A page that code has shown before this call takes precedence over the named class.
    if (currentPage || pageType.empty())
        return;
    if (const Type* const type = Utils::FindInheritorType<Page>(pageType))
        Show(type->Create<Page>());
    else
        Console::Error("There is no class of pages '" + pageType + "'");
}

void ComposedArea::Show(std::shared_ptr<Page> page) {
    if (!page)
        return;
    if (currentPage) {
        // A different page is marked as dropped and is never built here. Showing the current page
        // again leaves it unmarked.
        page->isDropped = page != currentPage;
        return;
    }
    // The page is stored before it is built, so GetCurrentPage already returns it during Build and
    // Show.
    currentPage = std::move(page);
    currentPage->Build(*this);
    currentPage->Show();
}

std::shared_ptr<const UIColorScheme> ComposedArea::GetColorScheme() const {
    return colorScheme.empty() ? nullptr : UIColorScheme::GetStorage().GetItemByID(colorScheme);
}

void ComposedArea::OnKill() {
    // Moving the pointer out first leaves the area without a page while Clear runs.
    if (const auto page = std::move(currentPage))
        page->Clear();
}

} // namespace Kovalt::ComposedPages
