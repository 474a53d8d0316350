/*
 * Checks the references between pages, panels, pop-ups, spaces and colour schemes, which the data
 * makes by name or number. Each check walks either the storages or the authored components, looks
 * the target up in the same way as a lookup in the game would, and reports what is not found.
 * CheckHostsAreIgnored differs in that it works on the live scene and compares modes.
 * InterfaceChecks() adds the breakages for each rule.
 */
#include "base/utilities/type_discovery.h"
#include "engine/scene/scene.h"
#include "framework/colors/color_scheme_repaint_tag.h"
#include "framework/colors/repaint_color.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/composed/composed_area.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/page.h"
#include "framework/pages/page.h"
#include "framework/pages/page_controls.h"
#include "framework/pages/page_extensions.h"
#include "framework/pages/ui_panel.h"
#include "framework/spaces/space.h"
#include "framework/storage/storage.h"
#include "framework/user_path/user_path.h"
#include "framework/user_path/wait_nodes.h"
#include "tests/data/data_check.h"

namespace KMatchThree {
namespace {

void CheckPanelLinks(Faults& faults) {
    // A panel that exists in the scene but has not registered counts as missing too, as the
    // breakage with the inactive Title shows.
    for (const auto& page : Page::GetStorage())
        for (const Page::PanelInfo& info : page->panels)
            if (!info.Panel())
                faults.Add("Page " + page->ID(),
                           "no panel with the link {} registers at the launch", info.linkID);
}

// A page that switched a host's panel would do so behind the back of its pop-ups.
void CheckHostsAreIgnored(Faults& faults) {
    using ComposedPages::ComposedPage;
    // Hosts are taken from the running scene, inactive ones included. One without a UIPanel has no
    // link that a page could switch, so it is skipped.
    for (const auto& host : Scene::Instance().GetComponents<ComposedPage>(Inactive::Include)) {
        const Handle<UIPanel> panel = host->Object().GetComponent<UIPanel>();
        if (!panel)
            continue;
        for (const auto& page : Page::GetStorage()) {
            // An entry of the page for this panel wins over the default mode of the page. The
            // breakage "{type: Page}" lists no panels, so its default mode decides, and that is
            // not Ignore.
            const auto own =
                std::ranges::find(page->panels, panel->linkID, &Page::PanelInfo::linkID);
            const auto mode = own == page->panels.end() ? page->defaultMode : own->mode;
            if (mode != Page::PanelInfo::Mode::Ignore)
                faults.Add("Page " + page->ID(), "it does not ignore the host '{}'",
                           host->composedPageID);
        }
    }
}

void CheckPageIDs(Faults& faults) {
    // The page ID of a button matters only with the type ByName, so it is not looked at for the
    // others.
    for (const auto& button : Authored<ShowPageButton>())
        if (button->type == ShowPageButton::Type::ByName && !Page::Get(button->pageID))
            faults.Add(PlaceOf(button->Object()), "there is no page '{}'", button->pageID);

    // The IDs inside user paths are checked node by node, and each unknown one in a list is
    // reported, not just the first.
    for (const auto& path : Core::UserPath::GetStorage())
        for (const auto& node : path->GetNodes<WaitPageNode>())
            for (const std::string& id : node->pageNames)
                if (!Page::Get(id))
                    faults.Add("User path " + path->ID(), "there is no page '{}'", id);
}

void CheckClassNames(Faults& faults) {
    for (const auto& page : Page::GetStorage())
        for (const auto& extension : page->extensions)
            if (const auto pause = std::dynamic_pointer_cast<SpacePausePageExtension>(extension))
                if (!Utils::FindInheritorType<Space>(pause->spaceType))
                    faults.Add("Page " + page->ID(), "there is no space '{}'", pause->spaceType);

    // An empty page type means that the area names no pop-up, which is allowed. Any other text has
    // to be the name of a class derived from ComposedPages::Page.
    for (const auto& area : Authored<ComposedPages::ComposedArea>())
        if (!area->pageType.empty() &&
            !Utils::FindInheritorType<ComposedPages::Page>(area->pageType))
            faults.Add(PlaceOf(area->Object()), "there is no pop-up '{}'", area->pageType);
}

// Container is a component with a colorScheme name and a GetColorScheme() that gives something
// false when no such scheme is found. An empty name is allowed and passes.
template <class Container>
void CheckSchemeOf(Faults& faults) {
    for (const Handle<Container>& container : Authored<Container>())
        if (!container->colorScheme.empty() && !container->GetColorScheme())
            faults.Add(PlaceOf(container->Object()), "there is no colour scheme '{}'",
                       container->colorScheme);
}

void CheckColors(Faults& faults) {
    CheckSchemeOf<ComposedPages::ComposedArea>(faults);
    CheckSchemeOf<ComposedPages::ComposedPage>(faults);

    for (const auto& tag : Authored<ColorSchemeRepaintTag>()) {
        // One scheme with the colour is enough. A colour that other schemes lack is not reported.
        const auto hasKey = [&](const UIColorScheme& scheme) {
            return scheme.FindColor(tag->colorTag).has_value();
        };
        if (!UIColorScheme::GetStorage().GetItem(hasKey))
            faults.Add(PlaceOf(tag->Object()), "no scheme has the colour '{}'", tag->colorTag);
        // Either a repaintColor set on the tag or a RepaintColor on the same object will do. This
        // test does not depend on the one above, so a single tag can give both faults.
        if (!tag->repaintColor && !tag->Object().GetComponent<RepaintColor>())
            faults.Add(PlaceOf(tag->Object()), "there is nothing to repaint");
    }
}

} // namespace

// The expected text "the link 1 " ends with a space so that a link such as 10 cannot match it.
// Main.Text has to remain a colour of some scheme, or its breakage would no longer fail for want
// of something to repaint alone.
std::vector<DataCheck> InterfaceChecks() {
    return {
        {"PanelsAreLinked",
         CheckPanelLinks,
         {BrokenStorage("Pages", "{type: Page, panels: {{linkID: -7}}}", "the link -7"),
          {"scene/Main.yaml", "Title: {active: false, UIPanel: {link: 1}}", "the link 1 "}}},
        {"PagesIgnoreHosts",
         CheckHostsAreIgnored,
         {BrokenStorage("Pages", "{type: Page}", "does not ignore the host 'Popup'")}},
        {"PageIDsExist",
         CheckPageIDs,
         {BrokenBody("ShowPageButton: {page: Attic}", "no page 'Attic'"),
          BrokenStorage("UserPath",
                        "{type: Kovalt.Core.UserPath, nodes: {{type: Kovalt.UI.WaitPageNode, "
                        "pages: {Attic}}}}",
                        "no page 'Attic'")}},
        {"NamedClassesExist",
         CheckClassNames,
         {BrokenStorage("Pages",
                        "{type: Page, extensions: {{type: SpacePausePageExtension, spaceType: X}}}",
                        "no space 'X'"),
          BrokenBody("ComposedArea: {page: Quiz}", "no pop-up 'Quiz'")}},
        {"ColorsExist",
         CheckColors,
         {BrokenBody("ColorSchemeRepaintTag: {key: Main.Mud}", "the colour 'Main.Mud'"),
          BrokenBody("ColorSchemeRepaintTag: {key: Main.Text}", "nothing to repaint"),
          BrokenBody("ComposedPage: {colorScheme: Night}", "scheme 'Night'")}},
    };
}

} // namespace KMatchThree
