#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/routine.h"
#include "engine/core/event.h"
#include "engine/scene/handle.h"
#include "framework/storage/storage_element.h"

#include <string_view>
#include <vector>

namespace Kovalt {

template <class T>
class Storage;
class UIPanel;

} // namespace Kovalt

namespace Kovalt::inline UI {

class PageExtension;

// A state of the screen, from the storage "Pages": which of the scene's panels show, and what else
// happens as they do. Pages never change while something animates.
class Page final : public ISerializableID,
                   public IStorageElementExtraData,
                   public std::enable_shared_from_this<Page> {
public:
    // What a page does with one panel.
    class PanelInfo final : public ISerializable {
    public:
        // Stored files hold these numbers.
        enum class Mode { Disable = 0, Enable = 1, Ignore = 2 };

        // Empty when no panel of the scene has the link.
        Handle<UIPanel> Panel() const;

        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        int linkID = 0;
        Mode mode = Mode::Enable;
    };

    // Pages wait for as long as one of these exists. Keep it in a routine's frame, so that it goes
    // however the routine ends.
    class [[nodiscard]] ActiveAnimation {
    public:
        ActiveAnimation(ActiveAnimation&&) = default;
        ActiveAnimation& operator=(ActiveAnimation&&) = delete;
        ~ActiveAnimation();

    private:
        friend class Page;

        explicit ActiveAnimation(const std::shared_ptr<int>& count);

        std::weak_ptr<int> count;
    };

    static Storage<Page>& GetStorage();
    // Links the registered panels and starts to serve the queue. A second call changes nothing.
    static void Initialize();
    static bool IsInitialized();
    // The launch step: initializes, and shows the default page.
    static void OnLaunch();

    // Each gives null when there is no such thing.
    static std::shared_ptr<Page> Get(std::string_view id);
    static std::shared_ptr<Page> GetDefault();
    // The default page until one has been shown.
    static std::shared_ptr<Page> GetCurrent();
    static std::shared_ptr<Page> GetWithTag(std::string_view tag);
    // By the name of its object.
    static Handle<UIPanel> GetPanel(std::string_view name);

    // Shows the page before the current one. Unlike Show, it is dropped during an animation.
    static void Back();
    // Raised last when a page is shown, as its panels begin to move.
    static Event<const Page&>& OnShow();

    static ActiveAnimation NewActiveAnimation();
    static bool HasActiveAnimations();
    // Also true until the pages are initialized.
    static bool IsAnimating();
    static Routine WaitAnimation();

    // During an animation the request is queued; queued ones are served in order, one a frame.
    // Showing the current page changes nothing. With `immediate` the panels jump.
    void Show(bool immediate = false);
    // Waits for the animations before the change, and for those after it.
    Routine ShowAndWait();

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // For the panels that `panels` does not name.
    PanelInfo::Mode defaultMode = PanelInfo::Mode::Disable;
    std::vector<PanelInfo> panels;
    std::vector<std::shared_ptr<PageExtension>> extensions;

private:
    void SwitchPanels(bool immediate) const;

    std::string id;
};

} // namespace Kovalt::inline UI
