#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace Kovalt::inline UI {

// Something that shows values which live elsewhere, and reads them anew when it is told to.
class IUIRefresh {
public:
    virtual ~IUIRefresh() = default;

    virtual bool IsVisible() const = 0;
    virtual void Refresh() = 0;
};

// A listener made of two functions. Without `enabled` it is always visible.
class UIRefreshAction final : public IUIRefresh {
public:
    explicit UIRefreshAction(std::function<void()> refresh, std::function<bool()> enabled = {})
        : refresh(std::move(refresh)), enabled(std::move(enabled)) {}

    bool IsVisible() const override { return !enabled || enabled(); }
    void Refresh() override { refresh(); }

private:
    std::function<void()> refresh;
    std::function<bool()> enabled;
};

// Whoever changes something that the interface shows calls Invoke, and needs to know no label.
// Behaviours, bodies and entities that are listeners are added and removed by their base classes.
namespace UIRefresh {

// Refreshes the visible listeners in the order they were added; what one throws is logged. A call
// during a pass is dropped.
void Invoke();
// Asks for a pass after that many seconds of the device's clock. The earliest request stands.
void InvokeDelayed(float delay);

// Keeps the listener alive until it is removed. Null and one that is listed are ignored. One that
// is added during a pass joins, and is refreshed, at the end of it.
void Add(std::shared_ptr<IUIRefresh> listener);
// Whether it was listed. During a pass the removal waits for the end, and the answer is false.
bool Remove(const IUIRefresh* listener);
std::size_t Count();

// While muted, Invoke does nothing.
bool IsMuted();
void SetMuted(bool mute);

// The launch step, which starts the watch over delayed requests.
void OnLaunch();

} // namespace UIRefresh

} // namespace Kovalt::inline UI
